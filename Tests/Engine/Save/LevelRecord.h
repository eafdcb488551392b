#pragma once
#include <nlohmann/json.hpp>

namespace Testing {

// The shape of the game's level record: {"level": N}.
struct LevelRecord {
    int level = 1;
    bool operator==(const LevelRecord&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelRecord, level)

}  // namespace Testing
