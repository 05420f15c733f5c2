// RtlDllShutdownInProgress: false while the program runs, true from the start of exit() on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "mjplatform/windows.h"

namespace {

int gReportPipe = -1;

void ReportFromExitHandler() {
    const char answer = RtlDllShutdownInProgress() ? 'y' : 'n';
    (void)!::write(gReportPipe, &answer, 1);
}

// What a child process sees before exit() and in an exit handler it registered, or "" when the
// child failed.
std::string AnswerSeenAtExit() {
    int fds[2];
    if (::pipe(fds) != 0) {
        return "";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        gReportPipe = fds[1];
        const char before = RtlDllShutdownInProgress() ? 'y' : 'n';
        (void)!::write(gReportPipe, &before, 1);
        std::atexit(ReportFromExitHandler);
        std::exit(0);
    }
    ::close(fds[1]);
    std::string answers;
    char c;
    while (::read(fds[0], &c, 1) == 1) {
        answers += c;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answers : "";
}

TEST(ShutdownTest, FalseWhileTheProgramRunsAndAfterAThreadEnded) {
    EXPECT_FALSE(RtlDllShutdownInProgress());
    std::thread([] { EXPECT_FALSE(RtlDllShutdownInProgress()); }).join();
    EXPECT_FALSE(RtlDllShutdownInProgress());
}

TEST(ShutdownTest, TrueForExitHandlersRegisteredWhileTheProgramRan) {
    // Such handlers run before the unload hooks of the libraries, and the latest-registered run
    // first; an answer of "y" from them means the unload hooks see "y" too.
    EXPECT_EQ(AnswerSeenAtExit(), "ny");
}

}  // namespace
