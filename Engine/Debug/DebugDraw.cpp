/*
 * Forwards static drawing calls to the current Runtime's DebugLineList, stamping each line with
 * its expiry in game time.
 */
#include "Engine/Debug/DebugDraw.h"

#include <algorithm>

#include "Engine/Debug/DebugLineList.h"

namespace Engine {

void DebugDraw::Line(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color, float duration,
                     bool depthTest) {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return;
    const double now = runtime->GameTime();
    // A negative duration counts as 0: drawn at 2.0 with -1, the line expires at 2.0, not 1.0.
    const DebugLine line{from, to, color, duration, depthTest, now + std::max(duration, 0.0f)};
    runtime->Service<DebugLineList>().Add(line, now);
}

std::span<const DebugLine> DebugDraw::Lines() {
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return {};
    // The span views the list's own storage, so a later Line or Clear can invalidate it.
    return runtime->Service<DebugLineList>().Current(runtime->GameTime());
}

void DebugDraw::Clear() {
    if (Runtime* runtime = Runtime::TryCurrent())
        runtime->Service<DebugLineList>().Clear();
}

}  // namespace Engine
