#pragma once
#include <cstdint>
#include <optional>

// Where a run's random numbers start. A seed given on the command line is always taken. Without one, a
// game a player plays in a window rolls other numbers at each start; every other run (headless, with the
// bot, a screenshot, a test) takes the same seed each time, so that it plays the same again.
class SeedChoice {
public:
    static constexpr std::uint64_t Replayed = 1;

    // `clock` is a reading that differs from one start to the next (ClockReading()).
    static std::uint64_t Pick(std::optional<std::uint64_t> given, bool playerInWindow, std::uint64_t clock);
    // Nanoseconds of the system clock.
    static std::uint64_t ClockReading();
};
