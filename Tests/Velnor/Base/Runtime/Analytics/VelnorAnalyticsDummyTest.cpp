/*
 * Calls the operations of the analytics dummy through its VelnorAnalytics base and expects that
 * none of them logs anything.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Velnor/Base/Analytics/VelnorAnalyticsDummy.h"

using Velnor::Base::Analytics::VelnorAnalytics;
using Velnor::Base::Analytics::VelnorAnalyticsDummy;

TEST(VelnorAnalyticsDummy, EveryOperationDoesNothing) {
    // Opened before the dummy is made, so that it would also catch a log entry from the
    // constructor.
    Engine::Log::Capture capture;
    VelnorAnalyticsDummy dummy;
    VelnorAnalytics& analytics = dummy;

    analytics.OnLevelStarted(1);
    analytics.OnLevelCompleted(1);
    analytics.OnLevelCompleted(1, 300);
    analytics.OnLevelFailed(2);
    analytics.OnLevelFailed(2, 10);
    analytics.TrackDesignEvent("Loot", 1.5f);

    EXPECT_TRUE(capture.Entries().empty());
}
