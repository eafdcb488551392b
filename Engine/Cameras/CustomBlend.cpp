/*
 * Binds the two camera names and the blend of a custom blend to their content field names.
 */
#include "Engine/Cameras/CustomBlend.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void CustomBlend::Describe(TypeBuilder<CustomBlend>& type) {
    type.Name("Engine::CustomBlend")
        .Field<&CustomBlend::from>("from")
        .Field<&CustomBlend::to>("to")
        .Field<&CustomBlend::blend>("blend");
}

}  // namespace Engine
