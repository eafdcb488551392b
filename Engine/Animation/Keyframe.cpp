/*
 * Registers a curve key with the type builder, pairing each data member with its described name; a
 * member added to the struct needs its own entry here.
 */
#include "Engine/Animation/Keyframe.h"

#include "Engine/Content/TypeBuilder.h"

namespace Engine {

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    type.Name("Engine::Keyframe")
        .Field<&Keyframe::time>("time")
        .Field<&Keyframe::value>("value")
        .Field<&Keyframe::inTangent>("inTangent")
        .Field<&Keyframe::outTangent>("outTangent")
        .Field<&Keyframe::weightedMode>("weightedMode")
        .Field<&Keyframe::inWeight>("inWeight")
        .Field<&Keyframe::outWeight>("outWeight");
}

}  // namespace Engine
