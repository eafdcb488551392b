/*
 * Keeps one banner for content problems. Show composes the text, builds the banner if there is
 * none and otherwise reuses it; Hide only deactivates it, so Shown has to look at the active state
 * as well as the label.
 */
#include "App/ContentProblemNotice.h"

#include <glm/vec4.hpp>

#include "App/ScreenBanner.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Ui/Label.h"

namespace {

Engine::Label* TextOf(Engine::SceneObject* banner) {
    return banner ? banner->GetComponentInChildren<Engine::Label>(true) : nullptr;
}

}  // namespace

void ContentProblemNotice::Show(const std::string& file, const std::string& location,
                                const std::string& problem) {
    std::string text = "Content problem; the game plays on\nwith the last good content:\n\n";
    if (!file.empty())
        text += Wrapped(file, Columns) + "\n" + (location.empty() ? "/" : location) + "\n";
    text += Wrapped(problem, Columns) + "\n\nFix the file and save it again.";
    if (!banner)
        banner =
            &ScreenBanner::Build("ContentProblemNotice", {{0.45f, 0.06f, 0.06f, 0.96f}, 380.0f, 24.0f}, text);
    TextOf(banner.Get())->SetText(text);
    banner->SetActive(true);
}

void ContentProblemNotice::Hide() {
    if (banner)
        banner->SetActive(false);
}

std::string ContentProblemNotice::Shown() const {
    const Engine::Label* label = TextOf(banner.Get());
    return label && banner->ActiveSelf() ? std::string(label->Text()) : std::string();
}

// With 5 columns, "abc def" grows to "abc de", is cut after the space and gives "abc" and "def".
// `columns` must be at least 1.
std::string ContentProblemNotice::Wrapped(const std::string& text, std::size_t columns) {
    std::string wrapped;
    std::string line;
    std::size_t lastBreak = std::string::npos;  // in line: where it may break after
    for (const char c : text) {
        if (c == '\n') {
            wrapped += line + "\n";
            line.clear();
            lastBreak = std::string::npos;
            continue;
        }
        line += c;
        if (c == ' ' || c == '/')
            lastBreak = line.size();
        if (line.size() <= columns)
            continue;
        // A space just past the limit puts lastBreak at columns + 1, so the cut falls at `columns`
        // and that space is dropped below. A word with no break is cut there too.
        const std::size_t cut = lastBreak != std::string::npos && lastBreak <= columns ? lastBreak : columns;
        std::string head = line.substr(0, cut);
        if (head.back() == ' ')
            head.pop_back();
        wrapped += head + "\n";
        const std::size_t rest = line.find_first_not_of(' ', cut);
        line.erase(0, rest == std::string::npos ? line.size() : rest);
        lastBreak = std::string::npos;
        // The old lastBreak counted from the removed front, so the break is searched again in what
        // remains.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == ' ' || line[i] == '/')
                lastBreak = i + 1;
        }
    }
    return wrapped + line;
}
