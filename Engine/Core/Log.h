#pragma once
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    bool operator==(const LogEntry&) const = default;
};

// The engine's log. Writes to stderr unless a capture is active; tests use a capture to assert exact
// messages.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(const std::exception& exception);
    static void Exception(std::exception_ptr exception);

    // While alive, records every entry instead of printing it. Captures nest; the innermost one records.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<LogEntry>& Entries() const { return entries; }
        std::vector<std::string> Messages(LogLevel level) const;
        std::vector<std::string> Errors() const { return Messages(LogLevel::Error); }
        std::vector<std::string> Warnings() const { return Messages(LogLevel::Warning); }
        void Clear() { entries.clear(); }

    private:
        friend class Log;
        std::vector<LogEntry> entries;
        Capture* outer;
    };

private:
    static void Write(LogLevel level, std::string_view message);
};

}  // namespace Engine
