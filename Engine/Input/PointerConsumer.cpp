/*
 * Withdraws a dying consumer from the current Runtime's input, including from fingers it had
 * claimed.
 */
#include "Engine/Input/PointerConsumer.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSystem.h"

namespace Engine {

PointerConsumer::~PointerConsumer() {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Service<InputSystem>().RemovePointerConsumer(*this);
}

}  // namespace Engine
