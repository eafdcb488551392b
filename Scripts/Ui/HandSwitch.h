#pragma once
#include "Engine/Core/Component.h"
#include "Scripts/Ui/KeyPress.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Zandor::Ui {

// Switches the hand overlay (a hand that follows the pointer, for recording a play video) on and off with
// the H key, and on from the start when the command line asks for it.
class HandSwitch : public Engine::Component {
public:
    static constexpr int HandKey = 'h';

    // For the whole process, from the next game scene on; off unless set.
    static void SetShownAtStart(bool value) { shownAtStart = value; }
    static bool ShownAtStart() { return shownAtStart; }

    static void Describe(Engine::TypeBuilder<HandSwitch>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    static void Toggle();

    static inline bool shownAtStart = false;
    KeyPress handKey{HandKey};
};

}  // namespace Velnor::Zandor::Ui
