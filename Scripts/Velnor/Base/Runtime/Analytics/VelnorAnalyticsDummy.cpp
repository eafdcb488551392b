/*
 * Accepts every analytics event and discards it, so a game can report its levels without testing
 * whether a provider exists.
 */
#include "Velnor/Base/Analytics/VelnorAnalyticsDummy.h"

namespace Velnor::Base::Analytics {

void VelnorAnalyticsDummy::OnLevelStarted(std::int32_t) {}
void VelnorAnalyticsDummy::OnLevelCompleted(std::int32_t) {}
void VelnorAnalyticsDummy::OnLevelCompleted(std::int32_t, std::int32_t) {}
void VelnorAnalyticsDummy::OnLevelFailed(std::int32_t) {}
void VelnorAnalyticsDummy::OnLevelFailed(std::int32_t, std::int32_t) {}
void VelnorAnalyticsDummy::TrackDesignEvent(const std::string&, float) {}

}  // namespace Velnor::Base::Analytics
