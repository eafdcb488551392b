#pragma once
#include "Scripts/Velnor/Base/Runtime/Values/BaseValueListener.h"
#include "Scripts/Velnor/Base/Runtime/Values/BoolValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its BoolValue to this component's event while it is enabled.
class BoolValueListener : public BaseValueListener<bool, BoolValue> {};

}  // namespace Velnor::Base::Values
