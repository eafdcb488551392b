#pragma once
#include <string>

// What a session starts from, read from the run's surroundings: the executable's version, the content
// folder's hash, the save file.
class SessionStart {
public:
    static std::string Version();
    // ContentHash of the folder the content is read from.
    static std::string Content();
    // The text of the save file in the save folder; "" when there is none. Throws std::runtime_error for a
    // save that is not JSON (it could not be kept in a session).
    static std::string SaveText();
    // Writes `text` as the save file of the save folder.
    static void WriteSave(const std::string& text);
};
