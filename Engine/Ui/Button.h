#pragma once
#include <string>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"

namespace Engine {

template <class T>
class TypeBuilder;
class Canvas;

// A UI button: a press and a release inside its rectangle (the UiRect on its object) on a live canvas is
// one click, which raises OnClick (authored calls first, then listeners). A press that starts on an
// interactable button is taken by the UI and never reaches a TapSource; dragging out before the release
// cancels the click. A button that is not interactable takes no presses. A click plays the button's click
// sound before OnClick is raised.
class Button : public Component {
public:
    EventSink<> OnClick() { return onClick; }
    // What a click does: plays the click sound, then raises OnClick. The canvas calls it for a click;
    // tools and tests may too.
    void Click();
    // The name of the sound a click plays; empty for none.
    const std::string& ClickSound() const { return clickSound; }
    void SetClickSound(std::string value) { clickSound = std::move(value); }
    bool Interactable() const { return interactable; }
    // Turning it off also lets go of a press in progress: its release clicks nothing.
    void SetInteractable(bool value);
    // Held down by a pointer whose press it took.
    bool IsPressed() const { return pressed; }

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnDisable() override;

private:
    friend class Canvas;
    void SetPressed(bool value) { pressed = value; }

    Event<> onClick;
    std::string clickSound = "click";
    bool interactable = true;
    bool pressed = false;
};

}  // namespace Engine
