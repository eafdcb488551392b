#include "ZandorProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace Testing {
namespace {

// The child's end of the pipe becomes its stdout and stderr; the signals are left blocked across exec.
[[noreturn]] void StartChild(const ZandorLaunch& launch, int out,
                             const std::vector<std::string>& environment) {
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    constexpr uid_t kNobody = 65534;
    if (launch.unprivileged && ::geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        _exit(126);
    static const char* const withDisplay = ZANDOR_SOURCE_DIR "/Tools/with-display";
    std::vector<char*> argv;
    if (launch.withDisplay)
        argv.push_back(const_cast<char*>(withDisplay));
    argv.push_back(
        const_cast<char*>(launch.executable.empty() ? ZANDOR_EXECUTABLE : launch.executable.c_str()));
    for (const std::string& argument : launch.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    execve(argv.front(), argv.data(), envp.data());
    _exit(127);
}

// The test's own environment with the launch's changes; made before the fork, as the child may only exec.
std::vector<std::string> EnvironmentOf(const ZandorLaunch& launch) {
    std::vector<std::string> result;
    const auto changed = [&](const std::string& variable) {
        const std::string name = variable.substr(0, variable.find('='));
        return std::any_of(
            launch.environment.begin(), launch.environment.end(),
            [&](const std::string& change) { return change.substr(0, change.find('=')) == name; });
    };
    for (char** variable = environ; *variable; ++variable) {
        if (!changed(*variable))
            result.emplace_back(*variable);
    }
    for (const std::string& change : launch.environment) {
        if (change.find('=') != std::string::npos)
            result.push_back(change);
    }
    // Mesa, SDL and D-Bus keep memory to the end of a windowed process, as the render tests say.
    if (launch.withDisplay && !changed("ASAN_OPTIONS="))
        result.emplace_back("ASAN_OPTIONS=detect_leaks=0");
    return result;
}

// Passes each complete line of text to onLine and keeps the rest for later.
void SplitLines(std::string& pending, const ZandorLaunch& launch, pid_t child) {
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        if (launch.onLine)
            launch.onLine(pending.substr(0, end), child);
    }
}

}  // namespace

ZandorRun RunZandor(const ZandorLaunch& launch) {
    ZandorRun run;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        run.output = "pipe failed";
        return run;
    }
    // Blocked before the fork, so that the child holds the signal from its first instruction on.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    if (launch.signalAtStart != 0)
        sigaddset(&blocked, launch.signalAtStart);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    const std::vector<std::string> environment = EnvironmentOf(launch);
    const pid_t child = fork();
    if (child == 0)
        StartChild(launch, ends[1], environment);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    close(ends[1]);
    if (launch.signalAtStart != 0)
        kill(child, launch.signalAtStart);

    const auto deadline = std::chrono::steady_clock::now() + launch.timeout;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{ends[0], POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&readable, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        const ssize_t count = read(ends[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(count));
        pending.append(buffer, static_cast<std::size_t>(count));
        SplitLines(pending, launch, child);
    }
    close(ends[0]);
    rusage usage{};
    wait4(child, &run.status, 0, &usage);
    run.peakMemoryKiB = usage.ru_maxrss;
    return run;
}

}  // namespace Testing
