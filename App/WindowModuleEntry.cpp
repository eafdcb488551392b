/*
 * Exposes windowed play, screenshots and replay under C linkage; each pointer is dereferenced, so
 * none may be null.
 */
#include "App/WindowModule.h"

#include <exception>

#include "App/ReplayedWindow.h"

extern "C" {

int ZandorWindowedRun(const SessionSettings* settings, const WindowChoice* choice) {
    return WindowedPlay::Run(*settings, *choice);
}

int ZandorWindowedScreenshot(const SessionSettings* settings, const ScreenshotRequest* request,
                             const WindowChoice* choice) {
    return WindowedPlay::Screenshot(*settings, *request, *choice);
}

int ZandorReplayInWindow(const Session* session, std::string* told) {
    // Exceptions end here: told then holds the error text instead of the result, and 1 marks the
    // failure.
    try {
        *told = ReplayedWindow::Play(*session);
        return 0;
    } catch (const std::exception& error) {
        *told = error.what();
        return 1;
    }
}
}
