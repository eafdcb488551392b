// The browser's entry point: the save folder is mounted on the browser's persistent storage (IndexedDB)
// and read back, then one game session plays on the page's canvas, a frame per animation frame, and tells
// its story on the console. The browser test asks ZandorTapTargets where a player would tap; a measurement
// reads ZandorFrameTimes.
#include <emscripten/emscripten.h>

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "App/Autoplay.h"
#include "App/SaveFailedNotice.h"
#include "App/Story.h"
#include "Engine/Content/Scenes.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Web/BrowserGame.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/ZandorLayer.h"

namespace {

constexpr const char* kSaveFolder = "/save";
// The start menu's one button, the whole screen, as the content names it.
constexpr const char* kMenuButton = "MainPanel";

// The Runtime, the canvas, the story and the banner of a failed save, in the order they are made.
struct WebSession {
    Engine::Runtime runtime{Engine::RuntimeSettings{.backgroundThreads = false}};
    Engine::BrowserGame game{runtime};
    std::unique_ptr<Story> story = std::make_unique<Story>(stdout);
    SaveFailedNotice notice;
    // The story listens to the Runtime's bus: it goes first.
    ~WebSession() { story.reset(); }
};

std::unique_ptr<WebSession> session;

// Copies the save folder to IndexedDB. Its files are put in one transaction at once, so that a page that is
// going away still hands them over; the full comparison that follows also removes what the folder lost.
EM_JS(void, PersistFolder, (const char* name), {
    var folder = UTF8ToString(name);
    var report = function(error) {
        if (error)
            console.error('zandor: the save cannot be kept in the browser: ' + error);
    };
    IDBFS.getDB(
        FS.lookupPath(folder).node.mount.mountpoint, function(error, db) {
            if (error)
                return report(error);
            var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            FS.readdir(folder).forEach(function(entry) {
                var path = folder + '/' + entry;
                if (entry == '.' || entry == '..' || !FS.isFile(FS.stat(path).mode))
                    return;
                IDBFS.loadLocalEntry(
                    path, function(loadError, local) {
                        if (!loadError)
                            IDBFS.storeRemoteEntry(store, path, local, report);
                    });
            });
            if (transaction.commit)
                transaction.commit();
            transaction.oncomplete = function() {
                FS.syncfs(false, report);
            };
        });
});

void Persist() {
    PersistFolder(kSaveFolder);
}

// What the save folder holds, by name, size and time: a change means the game wrote at a save point.
std::string FolderState() {
    std::string state;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kSaveFolder, error)) {
        std::error_code ignored;
        state += fmt::format("{} {} {}\n", entry.path().filename().string(), entry.file_size(ignored),
                             entry.last_write_time(ignored).time_since_epoch().count());
    }
    return state;
}

// Every save point reaches the browser's storage in the frame it was written, not only at the page's end,
// whose storage writes the browser may cut short.
std::string persisted;  // the folder as IndexedDB holds it

void PersistChanges() {
    std::string state = FolderState();
    if (state == persisted)
        return;
    persisted = std::move(state);
    Persist();
}

void Frame() {
    try {
        if (session->game.Frame(emscripten_get_now() / 1000.0)) {
            session->story->Observe();
            session->notice.Update();
            PersistChanges();
            return;
        }
        session->story->ReportSave();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: %s\n", error.what());
    }
    emscripten_cancel_main_loop();
}

std::string Point(bool found, glm::vec2 screen) {
    if (!found)
        return "null";
    const glm::vec2 at = session->game.GetInput().ToCanvas(screen);
    return fmt::format("[{:.1f},{:.1f}]", at.x, at.y);
}

// Mounts the folder on IndexedDB and reads it back, then starts the game.
EM_JS(void, MountSaveFolder, (const char* name), {
    var folder = UTF8ToString(name);
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(
        true, function(error) {
            if (error)
                console.error('zandor: the saved game cannot be read from the browser: ' + error);
            _ZandorStart();
        });
});

}  // namespace

// Where a player would tap now, in CSS pixels from the canvas's top left:
// {"menu":[x,y],"button":[x,y],"die":[x,y]}, null for what is not there; the start menu's button is the
// menu, not a button. Positions only; the page's test taps there with real touch events.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ZandorTapTargets() {
    static std::string answer;
    if (!session)
        return "{\"menu\":null,\"button\":null,\"die\":null}";
    glm::vec2 button{0.0f}, die{0.0f};
    std::string buttonName, dieName;
    const bool hasButton = Autoplay::FindButton(button, buttonName);
    const bool hasDie = Autoplay::FindDice(die, dieName);
    const bool isMenu = hasButton && buttonName == kMenuButton;
    answer = fmt::format("{{\"menu\":{},\"button\":{},\"die\":{}}}", Point(isMenu, button),
                         Point(hasButton && !isMenu, button), Point(hasDie, die));
    return answer.c_str();
}

// Where the last frame's time went, in milliseconds: {"simulation":s,"drawing":d}, for measuring.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ZandorFrameTimes() {
    static std::string answer;
    const Engine::FrameTimes times = session ? session->game.LastFrameTimes() : Engine::FrameTimes{};
    answer = fmt::format("{{\"simulation\":{:.3f},\"drawing\":{:.3f}}}", times.simulation * 1000.0f,
                         times.drawing * 1000.0f);
    return answer.c_str();
}

// Called once the save folder has been read back from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void ZandorStart() {
    // As read back: what the game changes from here on, a damaged save moved aside first of all, is kept.
    persisted = FolderState();
    try {
        session = std::make_unique<WebSession>();
        session->game.SetPersist(&Persist);
        Engine::Scenes::Load("Loading");
        session->story->Tell("loading screen shown");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot start: %s\n", error.what());
        session.reset();
        return;
    }
    emscripten_set_main_loop(Frame, 0, false);
}

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Engine::SaveStore::SetDirectory(kSaveFolder);
    Velnor::Zandor::RegisterLayer();
    MountSaveFolder(kSaveFolder);
    // The page goes on after main returns: the game starts from the read-back above.
    emscripten_exit_with_live_runtime();
}
