/*
 * Checks how PtrArray picks its capacity and that the slots it opens read as null. SetSize takes a
 * size and a growth step, where -1 keeps the step in force, automatic at first; SetAtGrow
 * stretches the array to reach an index. The tests compare addresses from one static table, so the
 * ints themselves are never read.
 */
#include "support/PtrArray.h"

#include <gtest/gtest.h>

namespace {

int items[40];

TEST(PtrArray, NewArrayHasNoStorage) {
    PtrArray array;
    EXPECT_EQ(array.Size(), 0);
    EXPECT_EQ(array.Capacity(), 0);
}

TEST(PtrArray, FirstSizeIsExactThenGrowsByAClampedStep) {
    PtrArray array;
    array.SetSize(10, -1);
    EXPECT_EQ(array.Size(), 10);
    EXPECT_EQ(array.Capacity(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(array[i], nullptr);
        array[i] = &items[i];
    }
    array.SetAtGrow(10, &items[10]);
    EXPECT_EQ(array.Size(), 11);
    EXPECT_EQ(array.Capacity(), 14);  // 10 / 8 = 1, raised to 4
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(array.GetAt(i), &items[i]);
    }
}

TEST(PtrArray, AutomaticStepIsAnEighthOfTheSize) {
    PtrArray array;
    array.SetSize(80, -1);
    array.SetSize(81, -1);
    EXPECT_EQ(array.Capacity(), 90);  // step 10
    // Capacity 90 plus a step of 10 is 100, short of 200, so the request decides.
    array.SetSize(200, -1);
    EXPECT_EQ(array.Capacity(), 200);  // the size asked for is larger than capacity + step
    PtrArray big;
    big.SetSize(16000, -1);
    big.SetSize(16001, -1);
    EXPECT_EQ(big.Capacity(), 16000 + 1024);  // step clamped to 1024
}

TEST(PtrArray, AGivenStepIsKept) {
    PtrArray array;
    // The first sizing ignores the step. Growth then adds it, 2 + 25 = 27, and -1 keeps it, 27 +
    // 25 = 52.
    array.SetSize(2, 25);
    array.SetAtGrow(2, &items[2]);
    EXPECT_EQ(array.Capacity(), 27);
    array.SetSize(28, -1);
    EXPECT_EQ(array.Capacity(), 52);
}

TEST(PtrArray, ShrinkingAndRegrowingWithinCapacityZeroesNewElements) {
    PtrArray array;
    array.SetSize(4, -1);
    for (int i = 0; i < 4; ++i) {
        array[i] = &items[i];
    }
    array.SetSize(1, -1);
    // The storage was kept, so slots 1 to 3 may still hold old pointers; regrowing has to clear
    // them.
    array.SetSize(4, -1);
    EXPECT_EQ(array.Capacity(), 4);
    EXPECT_EQ(array[0], &items[0]);
    EXPECT_EQ(array[1], nullptr);
    EXPECT_EQ(array[3], nullptr);
}

TEST(PtrArray, GrowingZeroesTheGapAndSizeZeroFrees) {
    PtrArray array;
    array.SetAtGrow(0, &items[0]);
    array.SetAtGrow(5, &items[5]);
    EXPECT_EQ(array.Size(), 6);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(array[i], nullptr);
    }
    array.SetSize(0, -1);
    EXPECT_EQ(array.Size(), 0);
    EXPECT_EQ(array.Capacity(), 0);
}

TEST(PtrArray, RemoveAtMovesTheRestDown) {
    PtrArray array;
    for (int i = 0; i < 6; ++i) {
        array.SetAtGrow(i, &items[i]);
    }
    // Index 1, count 2: elements 3, 4 and 5 slide to 1, 2 and 3.
    array.RemoveAt(1, 2);
    ASSERT_EQ(array.Size(), 4);
    EXPECT_EQ(array[0], &items[0]);
    EXPECT_EQ(array[1], &items[3]);
    EXPECT_EQ(array[3], &items[5]);
    array.RemoveAt(3, 1);  // the last element
    EXPECT_EQ(array.Size(), 3);
    EXPECT_EQ(array[2], &items[4]);
}

}  // namespace
