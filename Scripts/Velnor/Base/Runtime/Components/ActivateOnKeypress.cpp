#include "Velnor/Base/Components/ActivateOnKeypress.h"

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
    // A child's hooks may add, destroy or re-parent children while this walks them: the walk takes the
    // children present when it began and skips each that is gone or no longer a child by its turn, as
    // the engine's walked lists do.
    const Engine::Transform& own = transform();
    walked.clear();
    for (std::size_t i = 0; i < own.ChildCount(); ++i)
        walked.emplace_back(own.GetChild(i));
    for (const Engine::Ref<Engine::Transform>& child : walked) {
        if (child && child->Parent() == &own)
            child->sceneObject().SetActive(active);
    }
}

void ActivateOnKeypress::Describe(Engine::TypeBuilder<ActivateOnKeypress>& type) {
    type.Name("ActivateOnKeypress").Field<&ActivateOnKeypress::activationKey>("ActivationKey");
}
