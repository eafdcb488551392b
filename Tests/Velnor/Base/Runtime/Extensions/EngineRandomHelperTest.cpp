/*
 * Scripts the global generator and checks both the values EngineRandomHelper derives and the exact
 * draws it makes. The helper takes no generator argument, so a ScriptedGlobalRandom has to be
 * alive while it is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Velnor/Base/Extensions/EngineRandomHelper.h"
#include "Velnor/Base/Runtime/Extensions/ScriptedRandom.h"

using Velnor::Base::Runtime::Extensions::EngineRandomHelper;

TEST(EngineRandomHelper, SignsSplitAtOneHalfAndBoolOnlyAboveIt) {
    struct Case {
        float v;
        float sign;
        std::int32_t signAsInt;
        bool boolean;
    };
    // 0.49999997f and 0.50000006f are the floats right next to one half, so the table shows on
    // which side the boundary itself falls.
    const Case cases[] = {
        {0.0f, -1.0f, -1, false},     {0.49999997f, -1.0f, -1, false},
        {0.5f, 1.0f, 1, false},  // Bool wants strictly more than one half
        {0.50000006f, 1.0f, 1, true}, {1.0f, 1.0f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ScriptedGlobalRandom global;
        global.values = {c.v, c.v, c.v};
        EXPECT_EQ(EngineRandomHelper::Sign(), c.sign);
        EXPECT_EQ(EngineRandomHelper::SignAsInt(), c.signAsInt);
        EXPECT_EQ(EngineRandomHelper::Bool(), c.boolean);
        EXPECT_EQ(global.draws, (std::vector<std::string>{"Value()", "Value()", "Value()"}));
    }
}

TEST(EngineRandomHelper, SignedRangeDrawsTheSignBeforeTheMagnitude) {
    struct Case {
        float v;
        float m;
        float expected;
    };
    // The range draw supplies the magnitude and v only its sign: 0.25 turns 3.5 into -3.5, while
    // 0.5 already counts as positive.
    const Case cases[] = {{0.25f, 3.5f, -3.5f}, {0.5f, 3.5f, 3.5f}, {1.0f, 2.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        ScriptedGlobalRandom global;
        global.values = {c.v};
        global.floatRanges = {c.m};
        EXPECT_EQ(EngineRandomHelper::SignedRange(2.0f, 5.0f), c.expected);
        EXPECT_EQ(global.draws, (std::vector<std::string>{"Value()", "FloatRange(2, 5)"}));
    }
}

TEST(EngineRandomHelper, VectorRangeDrawsXThenYThenZ) {
    ScriptedGlobalRandom global;
    // One queue feeds all three axes, so a change in drawing order would also swap the values.
    global.floatRanges = {1.5f, -2.0f, 7.0f};
    const glm::vec3 drawn = EngineRandomHelper::Range({1, -3, 5}, {2, -1, 9});
    EXPECT_EQ(drawn, glm::vec3(1.5f, -2.0f, 7.0f));
    EXPECT_EQ(global.draws,
              (std::vector<std::string>{"FloatRange(1, 2)", "FloatRange(-3, -1)", "FloatRange(5, 9)"}));
}
