#include "Scripts/LoadScene.h"

#include "Engine/Content/SceneLoad.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Content/TypeBuilder.h"

void LoadScene::Describe(Engine::TypeBuilder<LoadScene>& type) {
    type.Field<&LoadScene::barFill>("barFill").Field<&LoadScene::bar>("bar").Field<&LoadScene::problemText>(
        "problemText");
}

void LoadScene::OnStart() {
    StartRoutine(LoadSceneAsync());
}

namespace {

// One part per line: a long path does not push the pointer and the message off the screen.
std::string Shown(const Engine::SceneLoad& load) {
    std::string text = "The game's content has a problem:\n\n";
    if (!load.ProblemFile().empty())
        text += load.ProblemFile() + "\n" + (load.ProblemLocation().empty() ? "/" : load.ProblemLocation()) +
                "\n";
    return text + load.ProblemText() + "\n\nFix the file and start the game again.";
}

}  // namespace

// The bar keeps the last progress read before the load completed; the new scene replaces this one then.
Engine::Routine LoadScene::LoadSceneAsync() {
    const auto load = Engine::Scenes::LoadInBackground("Main");
    while (!load->IsDone()) {
        barFill->SetFillAmount(load->Progress());
        co_yield Engine::NextFrame{};
    }
    if (!load->Failed())
        co_return;
    problem = load->Problem();
    if (bar)
        bar->SetActive(false);
    if (problemText)
        problemText->SetText(Shown(*load));
}
