#pragma once
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The loading screen: loads the game scene "Main" in the background and fills the progress bar meanwhile.
// When the game's content has a problem, the bar goes and the problem shows in its place (file, where in
// it, what was expected), and stays: the game cannot start from broken content.
class LoadScene : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<LoadScene>& type);

    // Empty while loading and once loaded; the whole problem ("<file>: <where>: <what>") when it failed.
    const std::string& Problem() const { return problem; }

protected:
    void OnStart() override;

private:
    Engine::Routine LoadSceneAsync();

    Engine::Ref<Engine::Image> barFill;      // authored
    Engine::Ref<Engine::SceneObject> bar;    // authored: hidden when the load fails
    Engine::Ref<Engine::Label> problemText;  // authored: shows the problem
    std::string problem;
};
