/*
 * Checks the silent output's record of played names, a ring that holds the last KeptNames of them.
 * The tests cover which names remain and in what order, and use an allocation counter to show that
 * playing takes no memory from the heap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/SilentAudioOutput.h"
#include "Engine/Audio/SoundClip.h"
#include "Tests/Support/AllocationCounter.h"

namespace {

std::shared_ptr<const Engine::SoundClip> Clip(std::string name) {
    auto clip = std::make_shared<Engine::SoundClip>();
    clip->name = std::move(name);
    return clip;
}

// Gives the names from first up to but not including end, so Names(firstKept, plays) is what
// remains once the older ones are dropped.
std::vector<std::string> Names(std::size_t first, std::size_t end) {
    std::vector<std::string> names;
    for (std::size_t i = first; i < end; ++i)
        names.push_back("a sound of a long name number " + std::to_string(i));
    return names;
}

}  // namespace

TEST(SilentAudioOutput, KeepsTheLastNamesOldestFirstAfterTheOldestAreDropped) {
    struct Case {
        std::size_t plays;
        std::size_t firstKept;
    };
    constexpr std::size_t kept = Engine::SilentAudioOutput::KeptNames;
    // The counts lie below, at and just past the limit, then go round more than three times: 3 *
    // kept + 7 plays drop the first 2 * kept + 7.
    for (const Case& c :
         {Case{0, 0}, Case{3, 0}, Case{kept, 0}, Case{kept + 1, 1}, Case{3 * kept + 7, 2 * kept + 7}}) {
        SCOPED_TRACE(c.plays);
        Engine::SilentAudioOutput output;
        for (const std::string& name : Names(0, c.plays))
            output.Play(Clip(name), 1.0f);
        EXPECT_EQ(output.Played(), Names(c.firstKept, c.plays));
        output.ClearPlayed();
        EXPECT_TRUE(output.Played().empty());
        // Playing again after clearing must not bring older names back.
        output.Play(Clip("after"), 1.0f);
        EXPECT_EQ(output.Played(), std::vector<std::string>{"after"});
    }
}

TEST(SilentAudioOutput, APlayOnceTheRingIsFullAllocatesNothing) {
    Engine::SilentAudioOutput output;
    const auto clip = Clip("a sound of a name too long for a short string");
    for (std::size_t i = 0; i < Engine::SilentAudioOutput::KeptNames; ++i)
        output.Play(clip, 1.0f);
    // The ring is full and the clip exists before the counter starts, so nothing done to set them
    // up is counted.
    const Testing::AllocationCounter counter;
    for (std::size_t i = 0; i < 3 * Engine::SilentAudioOutput::KeptNames; ++i)
        output.Play(clip, 1.0f);
    EXPECT_EQ(counter.Count(), 0u);
}

// The ring is made with the output: the first sounds of a run allocate nothing either, whatever their names.
TEST(SilentAudioOutput, TheFirstPlaysAllocateNothing) {
    Engine::SilentAudioOutput output;
    const auto clip = Clip("a sound of a name too long for a short string");
    const Testing::AllocationCounter counter;
    for (std::size_t i = 0; i < 5; ++i)
        output.Play(clip, 1.0f);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(output.Played().size(), 5u);
}
