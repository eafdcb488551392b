#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "App/HeadlessGame.h"
#include "App/QuitSignal.h"
#include "App/ReplayedGame.h"
#include "App/ScratchSaveFolder.h"
#include "App/SessionRecorder.h"
#include "App/UsageError.h"
#include "App/WindowModule.h"
#include "Engine/Content/AssetCache.h"
#include "Engine/Content/Assets.h"
#include "Engine/Content/ContentSchemas.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Save/PosixSaveFileSystem.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/Ui/HandSwitch.h"
#include "Scripts/ZandorLayer.h"

namespace {

// Prints one line per problem; exits non-zero when there is any.
int ValidateContent() {
    Engine::Runtime runtime;
    const std::vector<std::string> problems =
        Engine::ContentValidator::CheckAll(Velnor::Zandor::SceneNames());
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    std::fprintf(stderr, "zandor: %zu content problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

int WriteSchemas(const std::string& folder) {
    try {
        for (const std::string& file : Engine::ContentSchemas::WriteAll(folder))
            std::printf("%s\n", file.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}

// Refuses a save folder that cannot hold the save before anything is played that could not be kept.
bool SaveFolderUsable() {
    try {
        Engine::PosixSaveFileSystem disk;
        Engine::SaveStore::PrepareDirectory(disk);
        return true;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return false;
    }
}

// The log (stderr) goes to the file from here on; stdout, the story, stays where it was.
void SendLogTo(const std::string& file) {
    std::FILE* log = std::fopen(file.c_str(), "a");
    if (!log)
        throw UsageError("--log-file: cannot open \"" + file +
                         "\" to append to it; name a file in a folder "
                         "that exists and can be written");
    std::fflush(stderr);
    ::dup2(::fileno(log), STDERR_FILENO);
    std::fclose(log);
}

// The run as asked, recorded into a session file when it ends well.
int PlayRecorded(const RunRequest& request, const SessionSettings& settings) {
    using Mode = RunRequest::Mode;
    if (request.mode == Mode::Screenshot)
        return WindowModule::Screenshot(settings, request.screenshot, request.window);
    if (request.mode == Mode::Window)
        return WindowModule::Run(settings, request.window);
    return HeadlessGame(settings).Run();
}

int PlayAndRecord(const RunRequest& request) {
    if (request.recordFile.empty())
        return PlayRecorded(request, request.session);
    SessionRecorder recorder(request.recordFile, request.rerecord, request.hand);
    SessionSettings settings = request.session;
    settings.recorder = &recorder;
    const int code = PlayRecorded(request, settings);
    if (code != 0) {
        std::fprintf(stderr, "zandor: no session written, the run failed\n");
        return code;
    }
    recorder.Write();
    std::printf("session of %llu frames written to %s\n",
                static_cast<unsigned long long>(recorder.Recorded().frames), request.recordFile.c_str());
    return 0;
}

int Play(const RunRequest& request) {
    using Mode = RunRequest::Mode;
    // A bot or a screenshot plays on a save of its own unless told where: the player's progress stays theirs.
    std::optional<ScratchSaveFolder> scratch;
    const bool ownSave = request.mode == Mode::Window && !request.session.autoplay;
    if (request.saveDir.empty() && !ownSave) {
        scratch.emplace();
        Engine::SaveStore::SetDirectory(scratch->Path());
    } else {
        Engine::SaveStore::SetDirectory(request.saveDir);
    }
    if (!SaveFolderUsable())
        return request.saveDir.empty() ? 1 : 2;
    // One line at a time, so that a reader of the pipe follows the game as it plays.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("%s\n", request.text.c_str());
    if (request.mode == Mode::Replay)
        return ReplayedGame(request.replayFile, request.replayInWindow).Run();
    return PlayAndRecord(request);
}

int Run(const RunRequest& request) {
    using Mode = RunRequest::Mode;
    if (request.mode == Mode::Help || request.mode == Mode::Version) {
        std::printf("%s\n", request.text.c_str());
        return 0;
    }
    if (!request.logFile.empty())
        SendLogTo(request.logFile);
    if (!request.assetsDir.empty())
        Engine::Assets::SetRoot(request.assetsDir);
    Engine::AssetCache::LeaveFilesToProcessExit();
    Velnor::Zandor::RegisterLayer();
    Velnor::Zandor::Ui::HandSwitch::SetShownAtStart(request.hand);
    if (request.mode == Mode::ValidateContent)
        return ValidateContent();
    if (request.mode == Mode::WriteSchemas)
        return WriteSchemas(request.schemasDir);
    return Play(request);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else: a stop asked for while the game starts still goes through the quit path.
    QuitSignal::Install();
    try {
        return Run(CommandLine::Parse(argc, argv, WindowModule::DisplayAvailable()));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "zandor: %s; see zandor --help\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
        return 1;
    }
}
