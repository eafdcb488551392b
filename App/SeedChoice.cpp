/*
 * Picks the seed of a run: a given seed wins, even 0, then the clock for a player in a window,
 * else the fixed one.
 */
#include "App/SeedChoice.h"

#include <chrono>

std::uint64_t SeedChoice::Pick(std::optional<std::uint64_t> given, bool playerInWindow, std::uint64_t clock) {
    if (given)
        return *given;
    return playerInWindow ? clock : Replayed;
}

std::uint64_t SeedChoice::ClockReading() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}
