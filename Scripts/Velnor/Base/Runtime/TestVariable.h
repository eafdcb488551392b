#pragma once

namespace Velnor::Base {

// An authored test override: a flag and a value meant to stand in for a computed value while testing.
template <class T>
class TestVariable {
public:
    // Leaves val unchanged whatever use and value hold: overrides are never applied in this build.
    void GetTestValue(T&) const {}

    bool use = false;  // authored
    T value{};         // authored
};

}  // namespace Velnor::Base
