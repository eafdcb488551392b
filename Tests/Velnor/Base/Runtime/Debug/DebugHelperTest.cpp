/*
 * Checks the debug drawing helpers by reading back the lines they queue and comparing them with
 * corners computed by DebugBox. Its corner arithmetic is tested first against literal numbers,
 * since the drawing tests then use it as their reference. A Runtime is created before anything is
 * drawn, and each drawing test or case uses its own, so line counts start from zero. Line order,
 * direction, colour, duration and depth test are part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/MissingReference.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Debug/DebugDraw.h"
#include "Velnor/Base/Debug/DebugHelper.h"

using Engine::DebugDraw;
using Engine::DebugLine;
using Engine::Runtime;
using Velnor::Base::Runtime::Debug::DebugHelper;
using DebugBox = DebugHelper::DebugBox;
using Box = Velnor::Base::Runtime::Math::Box;

namespace {

// GLM's quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);
const glm::quat kQuarterAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
const glm::vec4 kRed(1, 0, 0, 1);

// Used where a rotation or a normalised direction brings in rounding; results that come out exact
// are compared with EXPECT_EQ instead.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Copies the lines into a vector, so a test can index a snapshot that later draw calls don't
// change.
std::vector<DebugLine> Drawn() {
    const auto lines = DebugDraw::Lines();
    return {lines.begin(), lines.end()};
}

// The 12 edges of a box in drawing order, as pairs of world corners.
std::vector<std::pair<glm::vec3, glm::vec3>> Edges(const DebugBox& b) {
    // Four edges run around the front face, four around the back face, and four join the two. Each
    // pair also fixes the direction, because the start and end of a line are compared separately.
    return {{b.frontTopLeft(), b.frontTopRight()},       {b.frontTopRight(), b.frontBottomRight()},
            {b.frontBottomRight(), b.frontBottomLeft()}, {b.frontBottomLeft(), b.frontTopLeft()},
            {b.backTopLeft(), b.backTopRight()},         {b.backTopRight(), b.backBottomRight()},
            {b.backBottomRight(), b.backBottomLeft()},   {b.backBottomLeft(), b.backTopLeft()},
            {b.frontTopLeft(), b.backTopLeft()},         {b.frontTopRight(), b.backTopRight()},
            {b.frontBottomRight(), b.backBottomRight()}, {b.frontBottomLeft(), b.backBottomLeft()}};
}

// Checks 12 consecutive lines beginning at index first, so one list can hold several boxes. The
// colour isn't a parameter: callers have to draw in kRed.
void ExpectEdges(const std::vector<DebugLine>& lines, std::size_t first, const DebugBox& box, float duration,
                 bool depthTest) {
    const auto edges = Edges(box);
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    ASSERT_GE(lines.size(), first + edges.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        SCOPED_TRACE(i);
        const DebugLine& line = lines[first + i];
        EXPECT_EQ(line.from, edges[i].first);
        EXPECT_EQ(line.to, edges[i].second);
        EXPECT_EQ(line.color, kRed);
        EXPECT_EQ(line.duration, duration);
        EXPECT_EQ(line.depthTest, depthTest);
    }
}

}  // namespace

TEST(DebugHelper, DebugBoxStoresFourFrontCornersAndDerivesTheBackOnes) {
    const DebugBox box({0, 0, 0}, {1, 2, 3});
    // The front face is the one at negative z: with half extents (1, 2, 3) its corners have z = -3
    // and the back ones z = 3.
    EXPECT_EQ(box.localFrontTopLeft, glm::vec3(-1, 2, -3));
    EXPECT_EQ(box.localFrontTopRight, glm::vec3(1, 2, -3));
    EXPECT_EQ(box.localFrontBottomLeft, glm::vec3(-1, -2, -3));
    EXPECT_EQ(box.localFrontBottomRight, glm::vec3(1, -2, -3));
    EXPECT_EQ(box.localBackTopLeft(), glm::vec3(-1, 2, 3));
    EXPECT_EQ(box.localBackBottomRight(), glm::vec3(1, -2, 3));
    EXPECT_EQ(box.backBottomRight(), glm::vec3(1, -2, 3));

    DebugBox moved({10, 0, 0}, {1, 2, 3});
    EXPECT_EQ(moved.frontTopLeft(), glm::vec3(9, 2, -3));
    EXPECT_EQ(moved.backTopLeft(), glm::vec3(9, 2, 3));
    moved.origin = {0, 0, 0};
    // The back bottom right corner is the origin minus the front top left: (0, 0, 0) - (-5, 5, -5)
    // = (5, -5, 5). Changing one stored corner therefore moves the opposite one as well.
    moved.localFrontTopLeft = {-5, 5, -5};
    EXPECT_EQ(moved.backBottomRight(), glm::vec3(5, -5, 5));  // world corners follow the stored fields
}

TEST(DebugHelper, RotatedDebugBoxKeepsBackCornersOppositeTheFrontOnes) {
    const DebugBox box({1, 2, 3}, {1, 2, 3}, kQuarterAboutY);
    ExpectNear(box.localFrontTopLeft, {-3, 2, 1});  // (-1, 2, -3) turned a quarter about y
    EXPECT_EQ(box.origin, glm::vec3(1, 2, 3));
    // Exact equality holds even after a rotation, because each back corner is the negated opposite
    // front corner and isn't rotated separately.
    EXPECT_EQ(box.localBackTopLeft(), -box.localFrontBottomRight);
    EXPECT_EQ(box.localBackTopRight(), -box.localFrontBottomLeft);
    EXPECT_EQ(box.localBackBottomLeft(), -box.localFrontTopRight);
    EXPECT_EQ(box.localBackBottomRight(), -box.localFrontTopLeft);

    DebugBox twice({0, 0, 0}, {1, 2, 3}, kQuarterAboutY);
    twice.Rotate(kQuarterAboutY);  // rotations accumulate: half a turn
    // Two quarter turns about y negate x and z, so (-1, 2, -3) ends at (1, 2, 3).
    ExpectNear(twice.localFrontTopLeft, {1, 2, 3});
}

TEST(DebugHelper, DrawBoxDrawsTheTwelveEdgesInOrder) {
    Runtime runtime;
    const DebugBox box({1, 0, 0}, {1, 2, 3}, kQuarterAboutY);
    DebugHelper::DrawBox(box, kRed, 2.0f, true);
    EXPECT_EQ(Drawn().size(), 12u);
    ExpectEdges(Drawn(), 0, box, 2.0f, true);
}

TEST(DebugHelper, DrawBoxOfABoxDefaultsToOneFrameWithoutDepthTest) {
    Runtime runtime;
    const auto box = std::make_shared<Box>(glm::vec3(0, 1, 0), glm::vec3(1, 1, 1), kQuarterAboutY);
    // The same box is drawn through the shared pointer with defaults, through its separate parts,
    // and with explicit settings. Each call adds 12 lines, hence the offsets 0, 12 and 24.
    DebugHelper::DrawBox(box, kRed);
    DebugHelper::DrawBox(glm::vec3(0, 1, 0), glm::vec3(1, 1, 1), kQuarterAboutY, kRed);
    DebugHelper::DrawBox(box, kRed, 3.0f, true);
    const DebugBox expected({0, 1, 0}, {1, 1, 1}, kQuarterAboutY);
    ASSERT_EQ(Drawn().size(), 36u);
    ExpectEdges(Drawn(), 0, expected, 0.0f, false);
    ExpectEdges(Drawn(), 12, expected, 0.0f, false);
    ExpectEdges(Drawn(), 24, expected, 3.0f, true);

    // An empty pointer is reported by an exception instead of drawing nothing.
    EXPECT_THROW(DebugHelper::DrawBox(std::shared_ptr<Box>(), kRed), Engine::MissingReference);
}

TEST(DebugHelper, DrawBoxCastBoxJoinsTheStartAndEndBoxes) {
    struct Case {
        const char* name;
        glm::vec3 direction;
        float distance;
        glm::vec3 endOrigin;
    };
    // The direction is normalised before it is scaled: (0, 0, 2) over 5 moves the box by 5, not
    // 10. A negative distance moves it backwards, and a zero or nearly zero direction leaves the
    // end box on the start box.
    const Case cases[] = {
        {"forward", {0, 0, 2}, 5.0f, {1, 0, 5}},
        {"negative distance", {0, 0, 1}, -5.0f, {1, 0, -5}},
        {"no direction", {0, 0, 0}, 5.0f, {1, 0, 0}},
        {"direction too short to count", {0, 0, 0.00001f}, 5.0f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        DebugHelper::DrawBoxCastBox({1, 0, 0}, {1, 2, 3}, kQuarterAboutY, c.direction, c.distance, kRed);
        const auto lines = Drawn();
        // 8 lines joining corresponding corners, then 12 for the start box and 12 for the end box.
        ASSERT_EQ(lines.size(), 32u);
        const DebugBox start({1, 0, 0}, {1, 2, 3}, kQuarterAboutY);
        const DebugBox end(c.endOrigin, {1, 2, 3}, kQuarterAboutY);
        // Member function pointers list the corners in the order in which the joining lines are
        // drawn, so one loop can read the same corner from both boxes.
        const std::vector<glm::vec3 (DebugBox::*)() const> corners{
            &DebugBox::backBottomLeft,  &DebugBox::backBottomRight, &DebugBox::backTopLeft,
            &DebugBox::backTopRight,    &DebugBox::frontTopLeft,    &DebugBox::frontTopRight,
            &DebugBox::frontBottomLeft, &DebugBox::frontBottomRight};
        for (std::size_t i = 0; i < corners.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectNear(lines[i].from, (start.*corners[i])());
            ExpectNear(lines[i].to, (end.*corners[i])());
            EXPECT_EQ(lines[i].color, kRed);
            EXPECT_EQ(lines[i].duration, 0.0f);
            // The joining lines are depth tested while the edges of both boxes are not.
            EXPECT_TRUE(lines[i].depthTest);
        }
        ExpectEdges(lines, 8, start, 0.0f, false);
        for (std::size_t i = 0; i < 12; ++i) {
            // Edges of the end box are compared relative to its own origin with those of the start
            // box, which shows that the sweep shifts the box without turning or resizing it.
            ExpectNear(lines[20 + i].from - end.origin, lines[8 + i].from - start.origin);
            EXPECT_FALSE(lines[20 + i].depthTest);
        }
    }
}

TEST(DebugHelper, CastCenterAndPivotRotation) {
    const glm::vec3 origin{1, 2, 3};
    // (0, 0, 2) normalises to (0, 0, 1), and five units along it take z from 3 to 8.
    EXPECT_EQ(DebugHelper::CastCenterOnCollision(origin, {0, 0, 2}, 5), glm::vec3(1, 2, 8));
    EXPECT_EQ(DebugHelper::CastCenterOnCollision(origin, {0, 0, 0}, 5), origin);
    EXPECT_EQ(DebugHelper::CastCenterOnCollision(origin, {0, 0.00001f, 0}, 5), origin);
    EXPECT_EQ(DebugHelper::RotatePointAroundPivot({1, 0, 0}, {1, 1, 0}, kIdentity), glm::vec3(1, 0, 0));
    // The arm from the pivot is (1, 0, 0). A quarter turn about y makes it (0, 0, -1), and adding
    // the pivot (1, 1, 0) gives (1, 1, -1).
    ExpectNear(DebugHelper::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, kQuarterAboutY), {1, 1, -1});
}
