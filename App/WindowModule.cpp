/*
 * Resolves C entry points by name in a shared library and forwards each call's arguments to them
 * as pointers. The library is opened by the first call that needs it, and later calls share its
 * handle. Run and Screenshot turn a standard exception into a message and exit code 1, while
 * ReplayInWindow lets it reach the caller.
 */
#include "App/WindowModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* ModuleFile = "libzandor_window.so";

// Beside the executable, wherever it was started from.
std::string ModulePath() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // Without a directory, the bare name leaves dlopen to its own library search.
    if (length <= 0)
        return ModuleFile;
    // readlink writes no terminating zero, so the length it returns bounds the string.
    std::string exe(path, static_cast<std::size_t>(length));
    const std::size_t slash = exe.rfind('/');
    // The slash is kept: "/opt/game/zandor" has its last one at 9, so the first 10 characters
    // precede the file name.
    return slash == std::string::npos ? ModuleFile : exe.substr(0, slash + 1) + ModuleFile;
}

// Loaded once and kept for the rest of the process: SDL and the GL drivers do not expect to be unloaded.
void* Entry(const char* name) {
    static void* module = nullptr;
    if (!module) {
        const std::string path = ModulePath();
        // RTLD_NOW makes unresolved symbols fail here, not in the middle of play. A failed load
        // leaves the handle null, so the next call tries again.
        module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            throw std::runtime_error("cannot load the window module " + path + " (" + ::dlerror() +
                                     "); build the zandor target again, which builds the module beside the "
                                     "executable, or play with --headless");
    }
    void* entry = ::dlsym(module, name);
    if (!entry)
        throw std::runtime_error(std::string("the window module has no entry point ") + name +
                                 "; it is from another build: build the zandor target again");
    return entry;
}

}  // namespace

bool WindowModule::DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

int WindowModule::Run(const SessionSettings& settings, const WindowChoice& choice) {
    try {
        // decltype takes only the declared type, so the executable needs no link to the function;
        // the cast is unchecked, so the module's signature must match the header.
        const auto run = reinterpret_cast<decltype(&ZandorWindowedRun)>(Entry("ZandorWindowedRun"));
        return run(&settings, &choice);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot play in a window: %s\n", error.what());
        return 1;
    }
}

int WindowModule::Screenshot(const SessionSettings& settings, const ScreenshotRequest& request,
                             const WindowChoice& choice) {
    try {
        const auto shoot =
            reinterpret_cast<decltype(&ZandorWindowedScreenshot)>(Entry("ZandorWindowedScreenshot"));
        return shoot(&settings, &request, &choice);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zandor: cannot take the screenshot: %s\n", error.what());
        return 1;
    }
}

std::string WindowModule::ReplayInWindow(const Session& session) {
    const auto replay = reinterpret_cast<decltype(&ZandorReplayInWindow)>(Entry("ZandorReplayInWindow"));
    std::string told;
    if (replay(&session, &told) != 0)
        throw std::runtime_error(told);
    return told;
}
