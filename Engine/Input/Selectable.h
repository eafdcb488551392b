#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Something a ScreenSelector can pick: it sits on the object of a collider, or on one of its parents.
// OnSelected runs on every selection, also when the same selectable was selected the time before.
class Selectable : public Component {
public:
    EventSink<Selectable&> OnSelected() { return onSelected; }
    // Raises OnSelected with this selectable.
    void Select();

    static void Describe(TypeBuilder<Selectable>& type);

private:
    Event<Selectable&> onSelected;
};

}  // namespace Engine
