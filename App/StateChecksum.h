#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

// A digest of the game's state at one frame, kept per category so that two runs that part can say what
// parted: the poses of the scene objects, the animators' states, the director and its timelines, the dice,
// the global random generator, and the clock. Floats are rounded to 1e-4 first, so that builds that round
// the last bits differently (debug, release, sanitizers) agree.
struct StateChecksum {
    static constexpr std::array<const char*, 6> Categories = {"scene", "animators", "director",
                                                              "dice",  "random",    "clock"};

    std::uint64_t frame = 0;
    std::array<std::uint64_t, Categories.size()> digests{};
    // 16 bits per scene object, in hierarchy order (active scene, then the kept one): where the scene
    // digests differ, the first object that differs here is named.
    std::string poses;

    // Of the current Runtime, as it stands.
    static StateChecksum Take(std::uint64_t frame);

    // "" when equal; else what differs, like "scene (first object that moved: Level/Enemy01), dice".
    // `now` must be the current Runtime's, taken this frame: its objects are named.
    static std::string Differences(const StateChecksum& recorded, const StateChecksum& now);
};
