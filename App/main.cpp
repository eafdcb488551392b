#include <CLI/CLI.hpp>
#include <cstdio>

#include "Engine/Core/Runtime.h"

int main(int argc, char** argv) {
    CLI::App app{"Zandor: a tap game of dice"};
    bool headless = false;
    app.add_flag("--headless", headless, "Run without a window");
    CLI11_PARSE(app, argc, argv);

    Engine::Runtime runtime;
    std::printf("zandor %s\n", ZANDOR_VERSION);
    std::printf("Nothing to play yet: the engine core and the foundation library start and stop cleanly.\n");
    return 0;
}
