#pragma once
#include <string>

#include "Engine/Core/Ref.h"

namespace Engine {
class SceneObject;
}  // namespace Engine

// Shows, over the running game, a content problem met while reading changed files again (--watch): the
// file, where in it and what was expected, and that the game plays on with the last good content. Made by
// the content reloader; the banner is built on the first problem and hidden while there is none.
class ContentProblemNotice {
public:
    static constexpr int Columns = 46;  // characters of a line before it breaks

    // A file of "" shows only the problem (one that lies in no file).
    void Show(const std::string& file, const std::string& location, const std::string& problem);
    void Hide();

    // What the banner shows; empty while it is hidden.
    std::string Shown() const;
    // None before the first problem.
    Engine::SceneObject* Banner() const { return banner.Get(); }

    // The text broken into lines of at most `columns` characters, after a space or a '/' where it can.
    static std::string Wrapped(const std::string& text, std::size_t columns);

private:
    Engine::Ref<Engine::SceneObject> banner;
};
