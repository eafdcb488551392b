/*
 * Describes a binding to the type builder by its two members, the track name and the target.
 */
#include "Engine/Animation/TimelineBinding.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void TimelineBinding::Describe(TypeBuilder<TimelineBinding>& type) {
    type.Name("Engine::TimelineBinding")
        .Field<&TimelineBinding::track>("track")
        .Field<&TimelineBinding::target>("target");
}

}  // namespace Engine
