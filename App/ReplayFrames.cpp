/*
 * Holds the settings and stop rules that both kinds of replay share. Stopped is asked after each
 * frame and Ended once after the last.
 */
#include "App/ReplayFrames.h"

#include <cstdio>
#include <limits>

#include <fmt/format.h>

#include "App/QuitSignal.h"

SessionSettings ReplayFrames::Settings(const Session& session) {
    SessionSettings settings;
    settings.autoplay = false;
    settings.seed = session.seed;
    settings.screenSize = session.screen;
    // Neither limit can end the run: the level count stays out of reach, and no wait is longer
    // than infinity.
    settings.levels = std::numeric_limits<std::int32_t>::max();
    settings.longestStall = std::numeric_limits<float>::infinity();
    return settings;
}

std::string ReplayFrames::Stopped(const SessionReplay& replay) {
    if (!replay.Divergence().empty())
        return replay.Divergence();
    if (QuitSignal::Requested())
        return fmt::format("stopped by signal {}", QuitSignal::Number());
    return {};
}

std::string ReplayFrames::Ended(SessionReplay& replay, const Session& session) {
    // Finish can itself find a divergence, so it is looked at once more before success is printed.
    replay.Finish();
    if (!replay.Divergence().empty())
        return replay.Divergence();
    std::printf("replay matched: %llu frames, %zu checks and the end\n",
                static_cast<unsigned long long>(session.frames), replay.ChecksMatched());
    return {};
}
