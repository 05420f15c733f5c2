#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "favorites/SharedString.h"

namespace {

std::string Numbered(int i) {
    return "Clip " + std::to_string(i) + " of a long run of texts";
}

// Strings made by a run keep their texts after the run is gone, share them when copied, and
// copy them before any change, so that no other holder ever sees a change; a run's chunks go
// back to the heap with their last text (the sanitizer build's leak check sees any left).
TEST(SharedTextRun, TextsOutliveTheRunAndChangeOnlyAsCopies) {
    std::vector<SharedString> made;
    std::vector<SharedString> copies;
    {
        SharedTextRun run;
        // Enough texts to fill several chunks.
        for (int i = 0; i < 20000; ++i) {
            const std::string text = Numbered(i);
            made.push_back(run.Make(text.data(), static_cast<int>(text.size())));
        }
        EXPECT_TRUE(run.Make("unused", 0).IsEmpty());
        EXPECT_EQ(run.Make("unused", 0).Text(), EmptyString.Text());
    }
    for (size_t i = 0; i < made.size(); i += 97) {
        copies.push_back(made[i]);
    }
    for (int i = 0; i < 20000; ++i) {
        ASSERT_STREQ(made[static_cast<size_t>(i)].Text(), Numbered(i).c_str());
        ASSERT_EQ(made[static_cast<size_t>(i)].Length(), static_cast<int>(Numbered(i).size()));
    }
    EXPECT_EQ(copies[1].Text(), made[97].Text());

    struct Change {
        const char* name;
        void (*apply)(SharedString&);
        const char* expected;
    };
    const Change changes[] = {
        {"append", [](SharedString& s) { s.Append("!"); }, "Clip 0 of a long run of texts!"},
        {"assign text", [](SharedString& s) { s.Assign("new"); }, "new"},
        {"upper", [](SharedString& s) { s.ToUpper(); }, "CLIP 0 OF A LONG RUN OF TEXTS"},
        {"replace", [](SharedString& s) { s.Replace("Clip", "Song", 0); },
         "Song 0 of a long run of texts"},
        {"buffer",
         [](SharedString& s) {
             s.OpenBuffer(40)[0] = 'c';
             s.CloseBuffer();
         },
         "clip 0 of a long run of texts"},
        {"trim", [](SharedString& s) { s.TrimRight(); }, "Clip 0 of a long run of texts"},
    };
    for (const Change& change : changes) {
        SharedString changed(made[0]);
        change.apply(changed);
        EXPECT_STREQ(changed.Text(), change.expected) << change.name;
        EXPECT_STREQ(made[0].Text(), "Clip 0 of a long run of texts") << change.name;
        EXPECT_NE(changed.Text(), made[0].Text()) << change.name;
    }
    // The only holder of a text may change it too, and gets a block of its own.
    SharedString alone(made[5]);
    made[5].Clear();
    const char* before = alone.Text();
    alone.Append(" more");
    EXPECT_STREQ(alone.Text(), "Clip 5 of a long run of texts more");
    EXPECT_NE(alone.Text(), before);

    // Let the texts go in an order unlike the one they were made in.
    for (size_t i = 0; i < made.size(); i += 2) {
        made[i].Clear();
    }
    copies.clear();
    made.clear();
}

TEST(SharedTextRun, ATextLongerThanAChunkGetsABlockOfItsOwn) {
    const std::string longText(300 * 1024, 'x');
    SharedString made;
    {
        SharedTextRun run;
        SharedString before = run.Make("a", 1);
        made = run.Make(longText.data(), static_cast<int>(longText.size()));
        SharedString after = run.Make("b", 1);
        EXPECT_STREQ(before.Text(), "a");
        EXPECT_STREQ(after.Text(), "b");
    }
    EXPECT_EQ(made.Length(), static_cast<int>(longText.size()));
    EXPECT_EQ(std::string(made.Text()), longText);
    made.Append('y');  // a heap block of its own: changed like any other
    EXPECT_EQ(made.Length(), static_cast<int>(longText.size()) + 1);
}

TEST(SharedTextRun, TextsOfOneChunkAreLetGoOnTwoThreads) {
    std::vector<SharedString> first;
    std::vector<SharedString> second;
    {
        SharedTextRun run;
        for (int i = 0; i < 4000; ++i) {
            const std::string text = Numbered(i);
            (i % 2 == 0 ? first : second)
                .push_back(run.Make(text.data(), static_cast<int>(text.size())));
        }
    }
    std::thread other([&first] {
        std::vector<SharedString> copies(first.begin(), first.end());
        first.clear();
    });
    std::vector<SharedString> copies(second.begin(), second.end());
    second.clear();
    copies.clear();
    other.join();
}

}  // namespace
