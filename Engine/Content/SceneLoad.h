#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// A scene being loaded in the background: the file is read and parsed off the main thread; the scene is
// checked and built on the main thread at the start of a frame, replacing the active scene.
class SceneLoad {
public:
    explicit SceneLoad(std::string sceneName);
    ~SceneLoad();

    const std::string& SceneName() const { return name; }
    // 0 to 1, never decreasing; 1 once the scene is built.
    float Progress() const { return progress.load(); }
    bool IsDone() const { return done; }
    // True when the load ended with a problem; the active scene was left as it was.
    bool Failed() const { return !problem.empty(); }
    const std::string& Problem() const { return problem; }
    // The problem's parts when it lies in a content file: the file, where in it (a JSON pointer, or a line
    // and column), and what was expected; only the text (the whole problem) otherwise.
    const std::string& ProblemFile() const { return problemFile; }
    const std::string& ProblemLocation() const { return problemLocation; }
    const std::string& ProblemText() const { return problemText; }

private:
    friend class SceneLoader;
    void Raise(float value);

    std::string name;
    std::atomic<float> progress{0.0f};
    std::future<std::unique_ptr<nlohmann::json>> parsed;  // when read on a thread
    int stagesDone = 0;                                   // when read stage by stage on the main thread
    std::string text;
    bool done = false;
    std::string problem;
    std::string problemFile;
    std::string problemLocation;
    std::string problemText;
};

}  // namespace Engine
