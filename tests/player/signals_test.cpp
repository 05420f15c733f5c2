// favplayer itself, as a separate process: SIGTERM (a session logging out) and SIGINT (Ctrl+C)
// end it the way its Quit command does, with status 0 and its window's placement saved.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "PlayerTestSupport.h"

extern char** environ;

namespace {

using player_test::ReadFile;
using player_test::ScratchHome;

// Whether the process has a handler for the signal (SigCgt of /proc/PID/status).
bool Catches(pid_t pid, int signalNumber) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) == 0) {
            const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (signalNumber - 1)) & 1ULL;
        }
    }
    return false;
}

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsThePlayerWithItsStateSaved) {
    ScratchHome home;  // sets XDG_CONFIG_HOME and XDG_DATA_HOME for the child too
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    const std::string program = std::string(MJ_TEST_BIN_DIR) + "/favplayer";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    unsetenv("FAVPLAYER_ENGINE");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Catches(pid, GetParam()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(Catches(pid, GetParam())) << "the player never got ready";
    ASSERT_EQ(kill(pid, GetParam()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string settings = ReadFile(home.SettingsFile());
    EXPECT_NE(settings.find("[Window]"), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Term" : "Interrupt";
                         });

}  // namespace
