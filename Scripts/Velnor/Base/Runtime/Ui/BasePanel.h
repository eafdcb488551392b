#pragma once
#include "Engine/Core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Velnor::Base::Ui {

// Base of every panel and overlay the UiManager shows. The manager only calls Show and Hide; subclasses
// override them to add their own behaviour and call the base first.
class BasePanel : public Engine::Component {
public:
    // Activates the panel's scene object.
    virtual void Show();
    // Deactivates the panel's scene object.
    virtual void Hide();

    static void Describe(Engine::TypeBuilder<BasePanel>& type);
};

}  // namespace Velnor::Base::Ui
