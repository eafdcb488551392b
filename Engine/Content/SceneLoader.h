#pragma once
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Runtime.h"

namespace Engine {

class SceneLoad;

// Finishes background scene loads at the start of a frame, one Runtime's worth.
class SceneLoader : public RuntimeService, public FrameSystem {
public:
    void Start(const std::shared_ptr<SceneLoad>& load);
    void Step(float deltaTime) override;

private:
    // True once the file is read and parsed; without threads, each call does one more stage.
    bool Parsed(SceneLoad& load);
    void Finish(SceneLoad& load);
    static void Failed(SceneLoad& load, const std::exception& error, std::string text);
    std::vector<std::shared_ptr<SceneLoad>> loads;
};

}  // namespace Engine
