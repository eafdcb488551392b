/*
 * Exercises a trail of recorded positions that is queried by distance walked back from the newest
 * point. Points go in through AddPosition, directly or through the fixture's recording helpers,
 * and GetPositionFromEnd interpolates between neighbours and stops at the oldest point still kept.
 * The trail is a ring, so the tests go past its end to see old points dropped, and also check
 * Reset, capacity limits and heap use. Expected values are compared exactly, since the chosen
 * coordinates and fractions are exact in binary.
 */
#include <initializer_list>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Support/AllocationCounter.h"
#include "Velnor/Base/Follow.h"

using Velnor::Base::Follow;

namespace {

// GoogleTest builds a new fixture for each test, so a trail starts out empty and with its default
// capacity.
class FollowTest : public ::testing::Test {
protected:
    void Record(std::initializer_list<glm::vec3> positions) {
        for (const glm::vec3& p : positions)
            follow.AddPosition(p);
    }
    // Points along the x axis at x = first, first + 1, ..., last.
    void RecordLine(int first, int last) {
        for (int x = first; x <= last; ++x)
            follow.AddPosition({static_cast<float>(x), 0.0f, 0.0f});
    }

    Engine::Runtime runtime;
    // Declared after runtime because its initializer uses runtime; swapping the two would create
    // the object in a Runtime not yet constructed.
    Follow& follow = runtime.CreateObject("Trail").AddComponent<Follow>();
};

struct Query {
    float distance;
    glm::vec3 expected;
};

void ExpectQueries(const Follow& follow, std::initializer_list<Query> queries) {
    for (const Query& q : queries) {
        // Adds the distance to a failure message, which would otherwise not tell which query of
        // the list went wrong.
        SCOPED_TRACE(q.distance);
        EXPECT_EQ(follow.GetPositionFromEnd(q.distance), q.expected);
    }
}

}  // namespace

TEST_F(FollowTest, InterpolatesAlongThePathFromTheNewestPoint) {
    // The steps are 1 and 2 long, 3 in total. A distance of 2.5 uses up the newest step of 2 and
    // goes 0.5 into the older one, from x = 1 to x = 0.5; beyond 3 the result stays at the oldest
    // point.
    Record({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    ExpectQueries(follow, {
                              {0.5f, {2.5f, 0, 0}},
                              {2.0f, {1, 0, 0}},
                              {2.5f, {0.5f, 0, 0}},
                              {3.0f, {0, 0, 0}},
                              {10.0f, {0, 0, 0}},
                          });
}

TEST_F(FollowTest, ADistanceOfZeroOrLessReturnsTheNewestPointExactly) {
    Record({{0, 0, 0}, {1, 2, 3}, {4, 6, 3}});
    ExpectQueries(follow, {{0.0f, {4, 6, 3}}, {-1.0f, {4, 6, 3}}, {-100.0f, {4, 6, 3}}});
}

TEST_F(FollowTest, WithOnePointEveryDistanceReturnsIt) {
    Record({{2, 3, 4}});
    ExpectQueries(follow, {{0.0f, {2, 3, 4}}, {1.0f, {2, 3, 4}}, {-1.0f, {2, 3, 4}}, {1000.0f, {2, 3, 4}}});
}

// The repeated point makes a step of length zero, which must neither shift later distances nor
// lead to a division by zero.
TEST_F(FollowTest, RecordingTheSamePositionTwiceAddsNoLength) {
    Record({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    ExpectQueries(follow, {{2.0f, {1, 0, 0}}, {2.5f, {0.5f, 0, 0}}, {3.0f, {0, 0, 0}}});
}

TEST_F(FollowTest, PathLengthSumsStraightStepsIn3D) {
    // The steps are 5 (a 3-4-5 triangle) and 10 long. A distance of 12.5 leaves 2.5 for the older
    // step, which is its midpoint (0, 1.5, 2).
    Record({{0, 0, 0}, {0, 3, 4}, {0, 3, 14}});
    ExpectQueries(follow, {{5.0f, {0, 3, 9}}, {12.5f, {0, 1.5f, 2}}, {15.0f, {0, 0, 0}}});
}

TEST_F(FollowTest, AfterWrappingTheOldestPointIsTheSecondOneRecorded) {
    RecordLine(0, 1000);  // 1001 points: the newest overwrote the first
    ExpectQueries(follow, {
                              {0.0f, {1000, 0, 0}},
                              {998.5f, {1.5f, 0, 0}},
                              {999.0f, {1, 0, 0}},
                              {999.5f, {1, 0, 0}},
                              {1.0e6f, {1, 0, 0}},
                          });

    // One more point drops x = 1 as well, so the oldest is now x = 2.
    follow.AddPosition({1001, 0, 0});
    ExpectQueries(follow, {{0.0f, {1001, 0, 0}}, {1.0e6f, {2, 0, 0}}});
}

TEST_F(FollowTest, ResetEmptiesTheTrailAndRestartsItsLength) {
    // Filling the ring past its end first makes sure that Reset also works on a trail that has
    // wrapped.
    RecordLine(0, 1000);
    follow.Reset();
    EXPECT_THROW(follow.GetPositionFromEnd(0.0f), std::out_of_range);

    Record({{5, 0, 0}});
    ExpectQueries(follow, {{0.0f, {5, 0, 0}}, {100.0f, {5, 0, 0}}});
    Record({{6, 0, 0}});
    ExpectQueries(follow, {{0.25f, {5.75f, 0, 0}}, {100.0f, {5, 0, 0}}});
}

TEST_F(FollowTest, AQueryOnAnEmptyTrailThrows) {
    EXPECT_THROW(follow.GetPositionFromEnd(0.0f), std::out_of_range);
}

TEST_F(FollowTest, ASmallerCapacityKeepsFewerPoints) {
    EXPECT_EQ(follow.Capacity(), 1000);
    // With room for three, recording x = 0 to 4 leaves 2, 3 and 4, so distant queries stop at 2.
    follow.SetCapacity(3);
    RecordLine(0, 4);
    ExpectQueries(follow, {{0.0f, {4, 0, 0}}, {1.5f, {2.5f, 0, 0}}, {100.0f, {2, 0, 0}}});
}

TEST_F(FollowTest, ACapacityBelowOneIsRefused) {
    for (const int capacity : {0, -1}) {
        SCOPED_TRACE(capacity);
        EXPECT_THROW(follow.SetCapacity(capacity), std::out_of_range);
        EXPECT_EQ(follow.Capacity(), 1000);
    }
}

TEST_F(FollowTest, ACapacityBeyondTheRingThrowsOnceTheRingIsFullAndWritesNothing) {
    // SetCapacity accepts 1001 without complaint; the error comes only with the 1001st point,
    // after x = 0 to 999 have been stored.
    follow.SetCapacity(1001);
    RecordLine(0, 999);
    EXPECT_THROW(follow.AddPosition({5000, 0, 0}), std::out_of_range);
    ExpectQueries(follow, {{0.0f, {999, 0, 0}}, {1.0e6f, {0, 0, 0}}});
}

TEST_F(FollowTest, RecordingAndQueryingAllocateNothing) {
    // Created after the fixture has built the runtime and the component, so their allocations stay
    // out of the count. The 2501 points then wrap the ring more than once.
    Testing::AllocationCounter counter;
    RecordLine(0, 2500);
    (void)follow.GetPositionFromEnd(10.5f);
    (void)follow.GetPositionFromEnd(1.0e6f);
    EXPECT_EQ(counter.Count(), 0u);
}
