/*
 * Checks that registering a component class already gives it a nonzero type number, so that asking
 * for the number afterwards allocates nothing.
 */
#include <gtest/gtest.h>

#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/ComponentType.h"
#include "Support/AllocationCounter.h"

namespace {

class Registered : public Engine::Component {};

}  // namespace

TEST(TypeRegistry, RegisteringAComponentClassNumbersIt) {
    Engine::TypeRegistry::Register<Registered>();
    const Testing::AllocationCounter counter;
    EXPECT_NE(Engine::ComponentType::Of<Registered>(), 0u);
    EXPECT_EQ(counter.Count(), 0u);
}
