#pragma once
#include "Velnor/Base/Values/BaseValueListener.h"
#include "Velnor/Base/Values/StringValue.h"

namespace Velnor::Base::Values {

// Forwards the writes made to its StringValue to this component's event while it is enabled.
class StringValueListener : public BaseValueListener<std::string, StringValue> {};

}  // namespace Velnor::Base::Values
