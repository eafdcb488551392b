#include "Scripts/Velnor/Base/Runtime/Components/ActivateOnKeypress.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"

void ActivateOnKeypress::OnCreate() {
    SetActive(false);
}

void ActivateOnKeypress::OnFrame() {
    if (Engine::Input::KeyHeld(activationKey))
        SetActive(true);
}

void ActivateOnKeypress::SetActive(bool active) {
    // By index: a child's hooks may re-parent children while this walks them.
    const Engine::Transform& own = transform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i)
        own.GetChild(i).sceneObject().SetActive(active);
}

void ActivateOnKeypress::Describe(Engine::TypeBuilder<ActivateOnKeypress>& type) {
    type.Name("ActivateOnKeypress").Field<&ActivateOnKeypress::activationKey>("ActivationKey");
}
