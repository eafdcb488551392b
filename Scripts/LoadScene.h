#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Image.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The loading screen: loads the game scene "Main" in the background and fills the progress bar meanwhile.
class LoadScene : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LoadScene>& type);

protected:
    void OnStart() override;

private:
    Engine::Routine LoadSceneAsync();

    Engine::Ref<Engine::Image> barFill;  // authored
};
