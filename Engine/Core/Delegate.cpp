/*
 * Words the two reports about a listener that outlived its object: the exception thrown by a
 * guarded call, and the warning logged when the listener is dropped.
 */
#include "Engine/Core/Delegate.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"

namespace Engine {

// Keeping only the address is enough, since type_info objects last until the program ends.
DestroyedTarget::DestroyedTarget(const std::type_info& destroyed)
    : MissingReference("A listener of " + TypeName(destroyed) +
                       " was called after its object was destroyed; remove the listener when the object is "
                       "destroyed (OnDestroy), or hold it in an Engine::Connection"),
      target(&destroyed) {}

void WarnDroppedListener(const std::string& event, const std::type_info& target) {
    Log::Warning(event + ": a listener of " + TypeName(target) +
                 " was still subscribed when its object was destroyed; it is dropped and not called. Remove "
                 "it in OnDestroy, or hold it in an Engine::Connection");
}

}  // namespace Engine
