/*
 * Checks that the interlocked calls return the value after the change, and that eight threads
 * sharing one counter lose no update.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "mjplatform/windows.h"

TEST(InterlockedTest, ReturnsTheNewValue) {
    LONG volatile count = 0;
    EXPECT_EQ(InterlockedIncrement(&count), 1);
    EXPECT_EQ(InterlockedIncrement(&count), 2);
    EXPECT_EQ(InterlockedDecrement(&count), 1);
    EXPECT_EQ(InterlockedDecrement(&count), 0);
    EXPECT_EQ(InterlockedDecrement(&count), -1);
}

TEST(InterlockedTest, ConcurrentCountsLoseNothing) {
    LONG volatile count = 0;
    constexpr int kThreads = 8;
    constexpr int kRounds = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&count, t] {
            for (int i = 0; i < kRounds; ++i) {
                if (t % 2 == 0) {
                    InterlockedIncrement(&count);
                    InterlockedIncrement(&count);
                } else {
                    InterlockedDecrement(&count);
                }
            }
        });
    }
    // Joining first means no thread still touches count, a local variable, when it is read below.
    for (auto& thread : threads) {
        thread.join();
    }
    // Four even threads add 40000 each and four odd ones take away 20000 each: 160000 - 80000 =
    // 80000, which is 8 / 2 * 20000.
    EXPECT_EQ(count, kThreads / 2 * kRounds);
}
