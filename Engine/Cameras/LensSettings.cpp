/*
 * Mixes two lenses field by field and binds the fields to their content names.
 */
#include "Engine/Cameras/LensSettings.h"

#include <glm/common.hpp>

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

// The braces fill members in declaration order, so a new field needs its mix at the matching
// place. Halfway between fields of view of 60 and 40 the result is 50; t is not clamped here.
LensSettings LensSettings::Lerp(const LensSettings& from, const LensSettings& to, float t) {
    return LensSettings{glm::mix(from.fieldOfView, to.fieldOfView, t),
                        glm::mix(from.nearClipPlane, to.nearClipPlane, t),
                        glm::mix(from.farClipPlane, to.farClipPlane, t),
                        glm::mix(from.orthographicSize, to.orthographicSize, t)};
}

void LensSettings::Describe(TypeBuilder<LensSettings>& type) {
    type.Name("Engine::LensSettings")
        .Field<&LensSettings::fieldOfView>("fieldOfView")
        .Field<&LensSettings::nearClipPlane>("nearClipPlane")
        .Field<&LensSettings::farClipPlane>("farClipPlane")
        .Field<&LensSettings::orthographicSize>("orthographicSize");
}

}  // namespace Engine
