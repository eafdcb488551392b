#pragma once
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/KeyCode.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

// Hides the direct children of its scene object when created and shows them from the first frame in which
// the chosen key is held. Nothing hides them again.
class ActivateOnKeypress : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ActivateOnKeypress>& type);

protected:
    void OnCreate() override;
    // A key code outside the keyboard's range throws std::out_of_range every frame.
    void OnFrame() override;

private:
    // Sets every direct child's scene object active or inactive, in sibling order; grandchildren keep
    // their own flags.
    void SetActive(bool active);

    int activationKey = Engine::KeyCode::Space;  // authored as "ActivationKey"; Engine::KeyCode numbering
    std::vector<Engine::Ref<Engine::Transform>> walked;  // the children as a walk began, reused
};
