#pragma once
#include <cstdint>
#include <string>

namespace Velnor::Base::Analytics {

// A provider-neutral analytics sink; a concrete provider overrides every operation.
class VelnorAnalytics {
public:
    virtual ~VelnorAnalytics() = default;
    virtual void OnLevelStarted(std::int32_t level) = 0;
    virtual void OnLevelCompleted(std::int32_t level) = 0;
    virtual void OnLevelCompleted(std::int32_t level, std::int32_t score) = 0;
    virtual void OnLevelFailed(std::int32_t level) = 0;
    virtual void OnLevelFailed(std::int32_t level, std::int32_t score) = 0;
    virtual void TrackDesignEvent(const std::string& eventName, float eventValue) = 0;

    // "Level_" followed by the level number in decimal.
    static std::string LevelToString(std::int32_t level);
};

}  // namespace Velnor::Base::Analytics
