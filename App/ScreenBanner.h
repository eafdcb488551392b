#pragma once
#include <string>

#include <glm/vec4.hpp>

namespace Engine {
class SceneObject;
}  // namespace Engine

// A strip of text across the top of the screen, in front of the game's own canvases and kept across scene
// loads: how a windowed run tells the player what the game itself does not show (a failed save, a content
// problem met while reading changed files again).
class ScreenBanner {
public:
    struct Look {
        glm::vec4 colour;
        float height;    // pixels of the reference screen
        float fontSize;  // pixels
    };

    // Builds the banner in the current Runtime, showing `text`; returns its root. The text is the
    // Engine::Label found in the root's children.
    static Engine::SceneObject& Build(const std::string& name, const Look& look, const std::string& text);
};
