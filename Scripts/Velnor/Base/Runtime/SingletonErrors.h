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

    // The first of the copies a look-up found, after logging that there are none or several (each named
    // by `nameOf`); null when there are none.
    template <class T, class NameOf>
    static T* FirstFound(const std::vector<T*>& found, NameOf nameOf) {
        if (found.empty()) {
            NoInstance();
            return nullptr;
        }
        if (found.size() > 1) {
            std::vector<std::string> names;
            names.reserve(found.size());
            for (const T* copy : found)
                names.push_back(nameOf(*copy));
            MoreThanOne(names);
        }
        return found.front();
    }
};

}  // namespace Velnor::Base
