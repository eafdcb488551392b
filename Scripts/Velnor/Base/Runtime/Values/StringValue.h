#pragma once
#include <string>
#include <utility>

#include "Velnor/Base/Values/BaseValue.h"

namespace Velnor::Base::Values {

// A value asset sharing a text.
class StringValue : public BaseValue<std::string> {
public:
    StringValue() = default;
    explicit StringValue(std::string stored) : BaseValue(std::move(stored)) {}
};

}  // namespace Velnor::Base::Values
