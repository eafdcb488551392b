/*
 * Keeps the list of playing timeline players and advances each of them once per step, joining the
 * Runtime's animation phase only when the first player is added.
 */
#include "Engine/Animation/TimelineSystem.h"

#include <exception>

#include "Engine/Animation/TimelinePlayer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

void TimelineSystem::Add(TimelinePlayer& player) {
    if (!registered) {
        Runtime::Current().AddSystem(FramePhase::Animation, *this);
        registered = true;
    }
    players.Add(&player);
}

void TimelineSystem::Reserve(std::size_t count) {
    reserved += count;
    players.Reserve(players.SlotCount() + reserved);
}

void TimelineSystem::Remove(TimelinePlayer& player) {
    players.Remove(&player);
}

void TimelineSystem::Step(float deltaTime) {
    players.Walk([deltaTime](TimelinePlayer* player) {
        try {
            player->Advance(deltaTime);
        } catch (...) {
            // An exception is logged per player, so the players after it still advance in this
            // frame.
            Log::Exception(std::current_exception());
        }
    });
}

}  // namespace Engine
