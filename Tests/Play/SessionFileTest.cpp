/*
 * Writes one recorded session to disk, reads it back and compares the fields exactly, then looks
 * at the raw text for the layout of one event.
 */
#include "App/SessionFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Support/TempFolder.h"

TEST(SessionFile, WhatIsWrittenReadsBackTheSameToTheLastBit) {
    Session session;
    session.version = "1.2.3";
    session.content = "0123456789abcdef";
    session.rerecord = "Tools/record-golden-sessions";
    // The largest 64-bit value: it overflows a signed integer, and passing through a double would
    // round it up.
    session.seed = 18446744073709551615ull;
    session.screen = {540, 960};
    session.save = R"({"SaveData100":{"level":4}})";
    // The two equal frames share one step and the third gets another, so three frames give the two
    // steps expected below.
    session.AddFrame(1.0f / 60.0f);
    session.AddFrame(1.0f / 60.0f);
    session.AddFrame(0.0922731906f);
    session.events = {{2, {Engine::InputEventKind::PointerDown, 0, {360.25f, 276.4859619140625f}}},
                      {3, {Engine::InputEventKind::KeyUp, 27, {0.0f, 0.0f}}}};
    StateChecksum check;
    check.frame = 3;
    check.digests = {1, 2, 3, 4, 5, 0xffffffffffffffffull};
    check.poses = "00ff1234";
    session.checks = {check};

    const Testing::TempFolder folder("zandor-session-file");
    SessionFile::Write(folder.Path() / "s.json", session);
    const Session read = SessionFile::Read(folder.Path() / "s.json");

    EXPECT_EQ(read.version, session.version);
    EXPECT_EQ(read.content, session.content);
    EXPECT_EQ(read.rerecord, session.rerecord);
    EXPECT_EQ(read.seed, session.seed);
    EXPECT_EQ(read.screen, session.screen);
    EXPECT_EQ(read.save, session.save);
    EXPECT_EQ(read.frames, 3u);
    ASSERT_EQ(read.steps.size(), 2u);
    // Frames count from 1: frame 2 still falls in the first step, frame 3 in the second.
    EXPECT_EQ(read.FrameSeconds(2), 1.0f / 60.0f);
    EXPECT_EQ(read.FrameSeconds(3), 0.0922731906f);
    EXPECT_EQ(read.events, session.events);
    ASSERT_EQ(read.checks.size(), 1u);
    EXPECT_EQ(read.checks[0].digests, check.digests);
    EXPECT_EQ(read.checks[0].poses, check.poses);

    // One line per event: a change to one event is a one-line diff.
    std::ifstream in(folder.Path() / "s.json");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // The y value is the float written out in full, so nothing is rounded on the way.
    EXPECT_NE(text.find("\n    [2,\"down\",0,360.25,276.4859619140625],\n"), std::string::npos) << text;
}
