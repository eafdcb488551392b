#include <CLI/CLI.hpp>
#include <cstdio>

#include "App/HeadlessGame.h"
#include "Engine/Save/SaveStore.h"
#include "Scripts/ZandorLayer.h"

int main(int argc, char** argv) {
    CLI::App app{"Zandor: a tap game of dice"};
    bool headless = false;
    float fixedFps = 60.0f;
    app.add_flag("--headless", headless, "Play without a window and print what happens");
    app.add_option("--fixed-fps", fixedFps, "Frames per second of game time in a headless run")
        ->check(CLI::Range(1.0f, 1000.0f));
    std::string saveDir;
    app.add_option("--save-dir", saveDir,
                   "Folder of the save file (default: $ZANDOR_SAVE_DIR, else the XDG data folder)");
    CLI11_PARSE(app, argc, argv);

    if (!saveDir.empty())
        Engine::SaveStore::SetDirectory(saveDir);

    Velnor::Zandor::RegisterLayer();
    std::printf("zandor %s\n", ZANDOR_VERSION);
    return HeadlessGame(1.0f / fixedFps).Run();
}
