#include "Engine/Core/ObjectTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Object.h"
#include "Support/AllocationCounter.h"

namespace {
struct Plain : Engine::Object {
    Plain() : Object("plain") {}
};
}  // namespace

// A table that grew to hold many objects has room to free all their slots, so that a frame destroying
// them at once (a level copy taken down) asks the heap for nothing here.
TEST(ObjectTable, FreeingTheSlotsOfManyObjectsAtOnceAllocatesNothing) {
    const Engine::ObjectTable table;
    std::vector<Plain> made(300);
    std::vector<Engine::ObjectId> ids;
    for (const Plain& object : made)
        ids.push_back(object.Id());
    const Testing::AllocationCounter counter;
    for (const Engine::ObjectId id : ids)
        Engine::ObjectTable::Unregister(id);
    EXPECT_EQ(counter.Count(), 0u);
}
