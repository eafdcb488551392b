/*
 * Keeps lines in draw order, pruning before each add or read.
 */
#include "Engine/Debug/DebugLineList.h"

namespace Engine {

void DebugLineList::Add(const DebugLine& line, double now) {
    Prune(now);
    lines.push_back(line);
}

std::span<const DebugLine> DebugLineList::Current(double now) {
    Prune(now);
    return lines;
}

void DebugLineList::Prune(double now) {
    if (now == prunedAt)
        return;
    prunedAt = now;
    // Strictly less: a line of duration 0 expires at its own draw time.
    std::erase_if(lines, [now](const DebugLine& line) { return line.expiresAt < now; });
}

}  // namespace Engine
