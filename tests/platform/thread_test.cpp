/*
 * Checks how threads made by CreateThread are waited for, report their exit codes and outlive
 * their handles, and how bad arguments fail. Each thread gets a pointer to a struct on the test's
 * stack, so a test may return only once its thread has finished with that struct. Atomic flags
 * hold a thread in a spin loop while the test looks at it. The end is then seen through the
 * handle, or through a second flag where the handle is already closed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "mjplatform/windows.h"

namespace {

// release starts true, so a thread runs straight through unless the test clears it first. filled
// has no lock, so the test reads it only after waiting for the thread.
struct Work {
    std::vector<int> filled;
    std::atomic<bool> release{true};
};

DWORD WINAPI Fill(LPVOID parameter) {
    auto* work = static_cast<Work*>(parameter);
    while (!work->release.load()) {
    }
    for (int i = 0; i < 100000; ++i) {
        work->filled.push_back(i);
    }
    // This return value becomes the exit code the tests read.
    return 42;
}

}  // namespace

TEST(ThreadTest, WaitingForAThreadSeesEverythingItDidAndItsExitCode) {
    Work work;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Fill, &work, 0, &id);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    // Plain, unsynchronised data the thread wrote: the wait orders it before this read.
    ASSERT_EQ(work.filled.size(), 100000u);
    EXPECT_EQ(work.filled.back(), 99999);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    // A second wait on an ended thread answers at once.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

TEST(ThreadTest, AThreadStillRunningTimesOutAndReportsStillActive) {
    Work work;
    // Cleared before the thread exists, so it can't slip past the loop and end early.
    work.release = false;
    HANDLE thread = CreateThread(nullptr, 0, Fill, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // A timeout of 0 only polls, while the next line really waits 5 ms; both must report the
    // timeout.
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(WaitForSingleObject(thread, 5), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    work.release = true;
    // Needed before work goes out of scope, as the thread is still filling it.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(thread));
}

struct Flag {
    std::atomic<bool> release{false};
    std::atomic<bool> ended{false};
};

DWORD WINAPI RunUntilReleased(LPVOID parameter) {
    auto* flag = static_cast<Flag*>(parameter);
    while (!flag->release.load()) {
    }
    // The thread's last access to flag: once the test sees it, it may return and destroy the
    // struct.
    flag->ended = true;
    return 0;
}

TEST(ThreadTest, AHandleClosedWhileItsThreadRunsLetsTheThreadEndByItself) {
    Flag flag;
    HANDLE thread = CreateThread(nullptr, 0, RunUntilReleased, &flag, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // release is still false, so the thread is certain to be running when its handle closes.
    EXPECT_TRUE(CloseHandle(thread));
    flag.release = true;
    while (!flag.ended.load()) {
    }
    // What the thread still holds (its handle) it frees as it ends; the sanitizer build checks.
}

TEST(ThreadTest, BadArgumentsFailWithTheirError) {
    // Cleared so that the error read below must come from the failing call.
    SetLastError(0);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    Work work;
    EXPECT_EQ(CreateThread(nullptr, 0, Fill, &work, 4 /* suspended */, nullptr), nullptr);
    EXPECT_EQ(WaitForSingleObject(nullptr, INFINITE), static_cast<DWORD>(WAIT_FAILED));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseHandle(nullptr));
}
