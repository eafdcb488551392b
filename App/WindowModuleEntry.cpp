#include "App/WindowModule.h"

extern "C" {

int ZandorWindowedRun(const SessionSettings* settings, const WindowChoice* choice) {
    return WindowedPlay::Run(*settings, *choice);
}

int ZandorWindowedScreenshot(const SessionSettings* settings, const ScreenshotRequest* request,
                             const WindowChoice* choice) {
    return WindowedPlay::Screenshot(*settings, *request, *choice);
}
}
