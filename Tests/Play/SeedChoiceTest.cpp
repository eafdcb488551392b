/*
 * Checks which seed a run gets from its options and the clock, with the clock reading passed in as
 * a number so that the expected result is fixed.
 */
#include "App/SeedChoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

TEST(SeedChoice, AGivenSeedAlwaysWinsAndOnlyAPlayersWindowTakesTheClock) {
    constexpr std::uint64_t kClock = 1735075200123456789;
    struct Case {
        const char* name;
        std::optional<std::uint64_t> given;
        bool playerInWindow;
        std::uint64_t seed;
    };
    // The given seed is optional, so 0 counts as given and is not mistaken for none.
    for (const Case& c :
         {Case{"a player's window", std::nullopt, true, kClock},
          Case{"a player's window with --seed", 42, true, 42},
          Case{"--seed 0 is a seed like any other", 0, true, 0},
          Case{"headless, the bot or a screenshot", std::nullopt, false, SeedChoice::Replayed},
          Case{"headless with --seed", 42, false, 42}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SeedChoice::Pick(c.given, c.playerInWindow, kClock), c.seed);
    }
    EXPECT_EQ(SeedChoice::Replayed, 1u);
}

TEST(SeedChoice, TheClockReadsAnewAtEachStart) {
    const std::uint64_t first = SeedChoice::ClockReading();
    std::uint64_t later = SeedChoice::ClockReading();
    // Two readings in quick succession can be equal on a coarse clock.
    while (later == first)
        later = SeedChoice::ClockReading();
    EXPECT_GT(later, first);
}
