#include "Engine/Animation/TimelineSystem.h"

#include <algorithm>
#include <exception>

#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Core/Log.h"

namespace Engine {

void TimelineSystem::Add(TimelinePlayer& player) {
    if (!registered) {
        Runtime::Current().AddSystem(FramePhase::Animation, *this);
        registered = true;
    }
    players.push_back(&player);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
    const auto found = std::find(players.begin(), players.end(), &player);
    if (found == players.end())
        return;
    if (stepping) {
        *found = nullptr;
        ++holes;
    } else {
        players.erase(found);
    }
}

void TimelineSystem::Step(float deltaTime) {
    stepping = true;
    const std::size_t count = players.size();
    for (std::size_t i = 0; i < count; ++i) {
        TimelinePlayer* player = players[i];
        if (!player)
            continue;
        try {
            player->Advance(deltaTime);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    stepping = false;
    if (holes > 0) {
        std::erase(players, nullptr);
        holes = 0;
    }
}

}  // namespace Engine
