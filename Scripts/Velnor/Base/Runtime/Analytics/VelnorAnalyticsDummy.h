/*
 * Overrides every pure virtual operation of the analytics interface, so that the class can be
 * created and used wherever a sink is expected. It adds no state, so calls may come in any order.
 */
#pragma once
#include <cstdint>
#include <string>

#include "Velnor/Base/Analytics/VelnorAnalytics.h"

namespace Velnor::Base::Analytics {

// The analytics sink without a provider: every operation does nothing.
class VelnorAnalyticsDummy : public VelnorAnalytics {
public:
    void OnLevelStarted(std::int32_t level) override;
    void OnLevelCompleted(std::int32_t level) override;
    // A separate overload from the one without a score; leaving either out would keep the class
    // abstract.
    void OnLevelCompleted(std::int32_t level, std::int32_t score) override;
    void OnLevelFailed(std::int32_t level) override;
    void OnLevelFailed(std::int32_t level, std::int32_t score) override;
    void TrackDesignEvent(const std::string& eventName, float eventValue) override;
};

}  // namespace Velnor::Base::Analytics
