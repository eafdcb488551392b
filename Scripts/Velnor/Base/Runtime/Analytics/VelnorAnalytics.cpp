/*
 * Builds level names for analytics without padding: 3 gives "Level_3", 12 gives "Level_12".
 */
#include "Velnor/Base/Analytics/VelnorAnalytics.h"

namespace Velnor::Base::Analytics {

std::string VelnorAnalytics::LevelToString(std::int32_t level) {
    return "Level_" + std::to_string(level);
}

}  // namespace Velnor::Base::Analytics
