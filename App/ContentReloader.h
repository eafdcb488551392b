#pragma once
#include <set>
#include <string>

#include "App/ContentProblemNotice.h"
#include "Engine/Content/ContentWatcher.h"

class LevelMode;

// Live reload for a windowed run (--watch): when a level, template, timeline or animator file the game has
// read is saved, it reads that file and every file that uses it again and restarts the level on the new
// content when the level played uses any of them (or the level list changed). A file with a problem leaves
// the game running on the last good content and shows the problem over it (file, pointer, message) until a
// later save reads well. Other data assets (shared values such as the loot counter) are live state and are
// not read again. Make it after the Runtime, one per Runtime; it does nothing until the game scene is up.
class ContentReloader {
public:
    static constexpr double LookSeconds = 0.3;  // between looks at the files' modification times

    // Called after every frame with a steady clock reading in seconds; looks at most every LookSeconds.
    void Update(double nowSeconds);
    // Looks at the files now and reads again what changed.
    void Check();

    // The problem the last reading met ("<file>: <where>: <what>"); empty once a reading went well.
    const std::string& Problem() const { return problem; }
    const ContentProblemNotice& Notice() const { return notice; }
    int Restarts() const { return restarts; }

private:
    static bool Reloadable(const std::string& path);
    void Reread(LevelMode& mode);
    void Failed(const std::string& whole, const std::string& file, const std::string& location,
                const std::string& what);

    Engine::ContentWatcher watcher;
    ContentProblemNotice notice;
    std::set<std::string> pending;  // changed files not read well yet
    bool unread = false;            // a file has changed since the last reading
    std::string problem;
    double lastLook = -LookSeconds;
    int restarts = 0;
};
