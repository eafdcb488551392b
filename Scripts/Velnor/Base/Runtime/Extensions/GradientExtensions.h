#pragma once
#include "Engine/Animation/Gradient.h"

namespace Velnor::Base::Runtime::Extensions {

class GradientExtensions {
public:
    // A new gradient with the colour keys and the alpha keys in reverse order, each at time 1 - t. Only the
    // keys are copied: the mode and any other setting are the defaults of a new gradient.
    static Engine::Gradient Reverse(const Engine::Gradient& gradient);
};

}  // namespace Velnor::Base::Runtime::Extensions
