#pragma once
#include <span>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Debug/DebugLine.h"

namespace Engine {

// One Runtime's debug lines, behind DebugDraw. Expired lines are dropped once per game-time change.
class DebugLineList final : public RuntimeService {
public:
    void Add(const DebugLine& line, double now);
    std::span<const DebugLine> Current(double now);
    void Clear() { lines.clear(); }

private:
    void Prune(double now);

    std::vector<DebugLine> lines;
    double prunedAt = -1.0;
};

}  // namespace Engine
