#pragma once
#include <utility>
#include <vector>

#include "Engine/Core/DataAsset.h"
#include "Engine/Core/Ref.h"
#include "Velnor/Base/Components/ShakeConfig.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Velnor::Base {

// An authored list of shake configurations, enumerable in list order: `for (const auto& shake : collection)`
// yields each entry as the same shared ShakeConfig (a Ref; none for an entry authored as null).
class CameraShakeCollection : public Engine::DataAsset {
public:
    using Entries = std::vector<Engine::Ref<ShakeConfig>>;

    const Entries& Shakes() const { return shakes; }
    void SetShakes(Entries value) { shakes = std::move(value); }

    Entries::const_iterator begin() const { return shakes.begin(); }
    Entries::const_iterator end() const { return shakes.end(); }

    static void Describe(Engine::TypeBuilder<CameraShakeCollection>& type);

private:
    Entries shakes;
};

}  // namespace Velnor::Base
