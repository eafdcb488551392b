/*
 * Hands the input components to TypeRegistry; another one that content is to name needs its own
 * line here.
 */
#include "Engine/Input/InputTypes.h"

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Input/ScreenSelector.h"
#include "Engine/Input/Selectable.h"
#include "Engine/Input/TapSource.h"

namespace Engine {

void RegisterInputTypes() {
    TypeRegistry::Register<TapSource>();
    TypeRegistry::Register<ScreenSelector>();
    TypeRegistry::Register<Selectable>();
}

}  // namespace Engine
