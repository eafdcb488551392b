/*
 * Hands the timeline types to the type registry, the clip and binding records before the timeline
 * and the player; TimelineClip, for one, names its fields in Describe.
 */
#include "Engine/Animation/TimelineTypes.h"

#include "Engine/Animation/Timeline.h"
#include "Engine/Animation/TimelineBinding.h"
#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Animation/TimelineTrack.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Content/TypeRegistry.h"

namespace Engine {

void RegisterTimelineTypes() {
    TypeRegistry::Register<TimelineClip>();
    TypeRegistry::Register<TimelineBinding>();
    TypeRegistry::Register<Timeline>();
    TypeRegistry::Register<TimelinePlayer>();
}

}  // namespace Engine
