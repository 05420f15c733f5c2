// favplayer itself, as a separate process: it says when its window is up (FAVPLAYER_READY_FD),
// and SIGTERM (a session logging out) and SIGINT (Ctrl+C) then end it the way its Quit command
// does, with status 0 and its window's placement saved.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlayerTestSupport.h"

extern char** environ;

namespace {

using player_test::ReadFile;
using player_test::ScratchHome;

class QuitSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalTest, EndsThePlayerWithItsStateSaved) {
    ScratchHome home;  // sets XDG_CONFIG_HOME and XDG_DATA_HOME for the child too
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    setenv("FAVPLAYER_READY_FD", std::to_string(ready[1]).c_str(), 1);
    const std::string program = std::string(MJ_TEST_BIN_DIR) + "/favplayer";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    unsetenv("FAVPLAYER_ENGINE");
    unsetenv("FAVPLAYER_READY_FD");
    close(ready[1]);

    // The player says when its window is up; it handles the signals from before that.
    char line[16] = {};
    const ssize_t got = read(ready[0], line, sizeof line - 1);
    close(ready[0]);
    EXPECT_STREQ(line, "ready\n") << "read " << got;
    ASSERT_EQ(kill(pid, GetParam()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string settings = ReadFile(home.SettingsFile());
    EXPECT_NE(settings.find("[Window]"), std::string::npos) << settings;
}

// The signal is sent before the player has begun (blocked until it takes its quit signals, as
// a launcher may leave it): it lands in the very first steps of the start-up, which then end
// the way File > Quit does instead of killing the player halfway.
TEST_P(QuitSignalTest, ASignalDuringTheStartUpEndsThePlayerWithItsStateSaved) {
    ScratchHome home;
    setenv("FAVPLAYER_ENGINE", "simulated", 1);
    const std::string program = std::string(MJ_TEST_BIN_DIR) + "/favplayer";
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawnattr_t attributes;
    ASSERT_EQ(posix_spawnattr_init(&attributes), 0);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, GetParam());
    ASSERT_EQ(posix_spawnattr_setsigmask(&attributes, &blocked), 0);
    ASSERT_EQ(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK), 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv, environ), 0);
    posix_spawnattr_destroy(&attributes);
    unsetenv("FAVPLAYER_ENGINE");
    ASSERT_EQ(kill(pid, GetParam()), 0);

    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 60000 && ended == 0; waited += 20) {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0) {
            usleep(20000);
        }
    }
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the player did not end";
    }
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
