/*
 * Passes the selectable itself to its listeners; Select does not test Enabled, which
 * ScreenSelector does before calling it.
 */
#include "Engine/Input/Selectable.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void Selectable::Select() {
    onSelected.Invoke(*this);
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Name("Engine::Selectable")
        .Field<&Selectable::onSelected>("onSelected")
        .Method<&Selectable::Select>("Select");
}

}  // namespace Engine
