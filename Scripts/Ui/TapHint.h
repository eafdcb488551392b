#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Ui/Label.h"
#include "Scripts/DiceArea.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class LevelMode;

namespace Velnor::Zandor::Ui {

// Teaches the taps of a die in the first level, until the player has used a die once: an arrow points at
// the die to roll, then asks for a second tap to charge it, then for a tap anywhere to use it. That it was
// taught is kept in the save under a key of its own, written with the record on pause and quit.
class TapHint : public Engine::Component {
public:
    static constexpr const char* TaughtTag = "TapsTaught";

    Engine::Ref<Engine::SceneObject> hint;  // authored; shown while there is something to teach
    Engine::Ref<Engine::Label> text;        // authored
    Engine::Ref<Engine::Transform> arrow;   // authored; placed beside the die, its tip towards it
    // Authored: where the arrow's middle stands from the die's, in screen heights (left of it by default).
    glm::vec2 arrowOffset{-0.12f, 0.0f};

    bool Taught() const { return taught; }

    static void Describe(Engine::TypeBuilder<TapHint>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    // What to say now, and the die to point at (none: no arrow); nullptr when nothing is to be taught.
    const char* Lesson(Dice*& pointAt);
    DiceArea* CurrentDiceArea();
    void PointAt(const Dice& dice);
    void Learnt();

    Engine::Ref<LevelMode> mode;
    Engine::Ref<DiceArea> area;
    bool taught = false;
};

}  // namespace Velnor::Zandor::Ui
