#pragma once
#include <memory>
#include <string>

namespace Engine {

class SceneLoad;

// Scene loading by name: "Main" is Assets/scenes/Main.scene.json. A loaded scene replaces the active one;
// roots kept across scenes survive; every object of the new scene gets OnCreate before any gets OnStart.
class Scenes {
public:
    // Loads now. Throws ContentError (and leaves the active scene) when the file has a problem.
    static void Load(const std::string& name);
    // Reads and parses off the main thread; the scene replaces the active one at the start of a frame.
    static std::shared_ptr<SceneLoad> LoadInBackground(const std::string& name);
    // The content path of a scene; throws std::invalid_argument for a name that is not a plain name.
    static std::string PathOf(const std::string& name);
};

}  // namespace Engine
