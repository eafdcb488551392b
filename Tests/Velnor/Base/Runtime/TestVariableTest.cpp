/*
 * GetTestValue must leave its argument alone: x stays 3 although value is 5, whether use is true
 * or false.
 */
#include <gtest/gtest.h>

#include "Velnor/Base/TestVariable.h"

using Velnor::Base::TestVariable;

TEST(TestVariable, GetTestValueNeverAppliesTheOverride) {
    for (const bool use : {true, false}) {
        SCOPED_TRACE(use);
        TestVariable<int> variable;
        variable.use = use;
        variable.value = 5;
        int x = 3;
        variable.GetTestValue(x);
        EXPECT_EQ(x, 3);
    }
}
