#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"

TEST(Runtime, StartsEmpty) {
    Engine::Runtime runtime;
    EXPECT_TRUE(runtime.ActiveScene().Roots().empty());
}
