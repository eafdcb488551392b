#pragma once
#include <cstdint>
#include <string>

#include <Engine/Core/Component.h>
#include <Engine/Core/Connection.h>
#include <Engine/Core/Ref.h>
#include <Engine/Ui/Label.h>
#include <Velnor/Base/Values/IntValue.h>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace TapGame {

// Shows an integer value asset on the Label of its scene object, as "<prefix><value>", from every write on.
class ValueLabel : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ValueLabel>& type);

protected:
    void OnCreate() override;

private:
    void Show(std::int32_t value);

    Engine::Ref<Velnor::Base::Values::IntValue> value;  // authored
    std::string prefix;                                 // authored, e.g. "Taps: "

    Engine::Ref<Engine::Label> label;
    Engine::Connection valueConnection;
};

}  // namespace TapGame
