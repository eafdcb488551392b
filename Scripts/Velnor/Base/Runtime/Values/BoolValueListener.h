#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/BoolValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its BoolValue to this component's event while it is enabled.
class BoolValueListener : public BaseValueListener<bool, BoolValue> {};

}  // namespace Velnor::Base::Values
