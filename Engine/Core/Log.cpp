/*
 * Formats and routes log messages: the public calls end in Write, which hands the text to the
 * innermost live Capture or, without one, to stderr. Captures form a chain through their outer
 * pointers, so they must be destroyed in the reverse order of their construction.
 */
#include "Engine/Core/Log.h"

#include <cstdio>

namespace Engine {
namespace {
Log::Capture* innermostCapture = nullptr;

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void Log::Exception(const std::exception& exception) {
    Write(LogLevel::Exception, exception.what());
}

// Rethrowing is the way to reach the exception's type and text; the pointer must not be null.
void Log::Exception(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Exception(e);
    } catch (...) {
        // Reached by thrown values not derived from std::exception, such as an int, which have no
        // what().
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Log::Write(LogLevel level, std::string_view message) {
    if (innermostCapture) {
        // Copied, because the view may point into an exception's text that is gone before the
        // capture is read. Outer captures and stderr don't get the message.
        innermostCapture->entries.push_back({level, std::string(message)});
        return;
    }
    // A string_view need not end in a null character, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelPrefix(level), static_cast<int>(message.size()), message.data());
}

Log::Capture::Capture() : outer(innermostCapture) {
    innermostCapture = this;
}
Log::Capture::~Capture() {
    innermostCapture = outer;
}

std::vector<std::string> Log::Capture::Messages(LogLevel level) const {
    std::vector<std::string> result;
    for (const auto& entry : entries) {
        if (entry.level == level)
            result.push_back(entry.message);
    }
    return result;
}

}  // namespace Engine
