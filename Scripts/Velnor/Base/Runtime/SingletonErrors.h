#pragma once
#include <string>
#include <vector>

namespace Velnor::Base {

// The log messages shared by the look-ups of Singleton<T> and VelnorGlobal.
class SingletonErrors {
public:
    static void NoInstance();
    // One line for the duplication, then one per found object with its 1-based position and name.
    static void MoreThanOne(const std::vector<std::string>& names);
};

}  // namespace Velnor::Base
