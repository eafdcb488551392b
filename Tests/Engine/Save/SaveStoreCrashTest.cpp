/*
 * Kills a separate writer process at varied moments and checks that the save files it leaves are
 * whole. WriterProcess starts the helper and reads the version numbers it prints through a pipe. A
 * run waits for the first number, sleeps briefly, kills the writer and then compares the last
 * reported number with what a new SaveStore loads. The runs share one directory, so a later writer
 * starts among the files left by a killed one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Save/SaveStore.h"
#include "LevelRecord.h"
#include "SaveTestDirectory.h"
#include "SaveWriterVersion.h"

namespace {

// The save_writer helper, started with its output on a pipe.
class WriterProcess {
public:
    // If the pipe or the fork fails, the object stays in a state where Started returns false.
    // O_CLOEXEC keeps the two pipe ends out of the helper; the copy that dup2 puts on standard
    // output does not carry the flag and stays open.
    explicit WriterProcess(const std::filesystem::path& directory) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        // The text is made before the fork because the child of a process with threads should not
        // allocate memory before exec.
        const std::string directoryText = directory.string();
        pid = ::fork();
        // If exec fails, _exit ends the child at once, without running the exit handlers or
        // flushing the buffers it shares in copy with the test.
        if (pid == 0) {
            ::dup2(ends[1], STDOUT_FILENO);
            ::execl(ZANDOR_SAVE_WRITER_PATH, "save_writer", directoryText.c_str(), "savegame.json", nullptr);
            ::_exit(127);
        }
        ::close(ends[1]);
        // The parent has just closed its own write end; while that was open, reading would not see
        // the end of the output after the writer's death.
        output = ends[0];
    }
    // Cleans up when a test stops early. After KillAndReadLastVersion pid is -1, so the process is
    // not killed twice.
    ~WriterProcess() {
        if (pid > 0)
            Kill();
        if (output >= 0)
            ::close(output);
    }
    WriterProcess(const WriterProcess&) = delete;
    WriterProcess& operator=(const WriterProcess&) = delete;

    bool Started() const { return pid > 0 && output >= 0; }

    // True once the writer has reported its first version; false if it ends or stays silent first.
    bool WaitForFirstVersion() {
        // The limit of 5000 ms applies to each wait for more output, not to the whole loop.
        while (text.find('\n') == std::string::npos) {
            pollfd readable{output, POLLIN, 0};
            if (::poll(&readable, 1, 5000) <= 0 || !ReadSome())
                return false;
        }
        return true;
    }

    // Kills the writer and returns the last version it reported as written.
    int KillAndReadLastVersion() {
        // The kill comes first so that the output is finite; what the writer had already put in
        // the pipe can still be read until its end.
        Kill();
        while (ReadSome()) {
        }
        // Only complete lines count. For "1\n2\n3" the last newline is at 3 and the one before at
        // 1, so parsing starts at 2 and gives 2; the cut-off 3 is ignored. At least one newline
        // must be there, which WaitForFirstVersion has to confirm first.
        const std::size_t end = text.rfind('\n');
        const std::size_t start = text.rfind('\n', end - 1);
        return std::stoi(text.substr(start == std::string::npos ? 0 : start + 1));
    }

private:
    // False means the end of the output or a read error; both end the loops that call it.
    bool ReadSome() {
        char buffer[4096];
        const ssize_t count = ::read(output, buffer, sizeof buffer);
        if (count <= 0)
            return false;
        text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }
    // SIGKILL cannot be caught, so the writer gets no chance to tidy up. Waiting for it ensures
    // that it is gone before the files are examined.
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // Keeps the destructor from signalling a process number that the system may have given to
        // another process.
        pid = -1;
    }

    pid_t pid = -1;
    int output = -1;
    std::string text;
};

int LevelIn(const nlohmann::json& file) {
    return file.at("SaveData100").at("level").get<int>();
}

}  // namespace

TEST(SaveStore, AWriterKilledAtAnyMomentLeavesAWholeVersion) {
    Testing::SaveTestDirectory directory;
    // The fixed seed repeats the same delays, though the exact point of the kill still depends on
    // scheduling.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delay(0, 3000);  // microseconds after the first version
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Makes at least 20 runs even on a slow machine, then goes on until 3 seconds have passed or
    // 200 runs are done.
    for (int run = 0; run < 200 && (run < 20 || std::chrono::steady_clock::now() < stop); ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        WriterProcess writer(directory.Path());
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.WaitForFirstVersion()) << "save_writer did not report a version";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        const int reported = writer.KillAndReadLastVersion();

        // Capturing starts before the store opens, so a repair or a fall back to the backup would
        // show up as an entry.
        Engine::Log::Capture log;
        Engine::SaveStore store("savegame.json");
        // The fallback is level 0, not the record's default of 1, so a missing record cannot pass
        // for version 1.
        const int version = store.Load("SaveData100", Testing::LevelRecord{0}).level;
        EXPECT_TRUE(log.Entries().empty());
        // Killed after its last report, the writer may have finished one more version, never less.
        EXPECT_GE(version, reported);
        EXPECT_LE(version, reported + 1);
        // The filler is computed from the version, so a match shows that both keys come from the
        // same write and not from a mixture of two.
        EXPECT_EQ(store.Load("Filler", std::string()), Testing::SaveWriterFiller(version));
        if (std::filesystem::exists(directory.File("savegame.json.bak"))) {
            const auto backup = nlohmann::json::parse(directory.ReadText("savegame.json.bak"));
            // The backup may lag by one version at most: with version 7 in the current file, 6 and
            // 7 are accepted. Its own filler must fit its own level.
            EXPECT_GE(LevelIn(backup), version - 1);
            EXPECT_LE(LevelIn(backup), version);
            EXPECT_EQ(backup.at("Filler"), Testing::SaveWriterFiller(LevelIn(backup)));
        }
        // Stops at the first bad run, so its messages are not buried under those of later runs.
        if (HasFailure())
            break;
    }
}
