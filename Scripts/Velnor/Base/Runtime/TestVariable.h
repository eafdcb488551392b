#pragma once

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base {

// An authored test override: a flag and a value meant to stand in for a computed value while testing.
template <class T>
class TestVariable {
public:
    // Leaves val unchanged whatever use and value hold: overrides are never applied in this build.
    void GetTestValue(T&) const {}

    static void Describe(Engine::TypeBuilder<TestVariable>& type) {
        type.template Field<&TestVariable::use>("use").template Field<&TestVariable::value>("value");
    }

    bool use = false;  // authored
    T value{};         // authored
};

}  // namespace Velnor::Base
