#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// The level record of the save file, stored under "SaveData100" as {"level": N}.
struct SaveData100 {
    std::int32_t level = 1;  // the player's current level, 1-based
};

void to_json(nlohmann::json& json, const SaveData100& data);
// Throws a nlohmann::json::exception for anything but an object with an integer "level" that fits 32
// bits, so that the save store falls back to the default record with a warning.
void from_json(const nlohmann::json& json, SaveData100& data);
