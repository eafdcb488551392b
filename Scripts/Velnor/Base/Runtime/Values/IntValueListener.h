#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/IntValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its IntValue to this component's event while it is enabled.
class IntValueListener : public BaseValueListener<std::int32_t, IntValue> {};

}  // namespace Velnor::Base::Values
