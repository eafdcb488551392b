/*
 * Takes a dying source out of the current Runtime's input, when there is one.
 */
#include "Engine/Input/InputSource.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSystem.h"

namespace Engine {

InputSource::~InputSource() {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Service<InputSystem>().RemoveSource(*this);
}

}  // namespace Engine
