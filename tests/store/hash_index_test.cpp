#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "store/HashIndex.h"

namespace {

// Hashes drawn from a few values, so that entries share hashes and slots, with values that
// come and go: FindOrInsert must answer as Find does and then leave the entries Insert would.
TEST(HashIndexTest, FindOrInsertFindsOrInsertsAsFindAndInsertDo) {
    std::mt19937 random(7);
    HashIndex index;
    std::multimap<uint32_t, uint32_t> expected;  // hash -> values
    uint32_t nextValue = 1;
    for (int step = 0; step < 20000; ++step) {
        const uint32_t hash = static_cast<uint32_t>(random() % 64) * 0x04000000u;
        const uint32_t wanted = static_cast<uint32_t>(random() % 3);  // value % 3 a match
        const auto match = [&](uint32_t v) { return v % 3 == wanted; };
        if (random() % 4 == 0 && !expected.empty()) {
            auto it = expected.begin();
            std::advance(it, random() % expected.size());
            ASSERT_TRUE(index.Erase(it->first, it->second));
            expected.erase(it);
            continue;
        }
        std::set<uint32_t> matching;
        const auto [first, last] = expected.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            if (match(it->second)) {
                matching.insert(it->second);
            }
        }
        uint32_t value = nextValue++;
        while (value % 3 != static_cast<uint32_t>(random() % 3)) {
            value = nextValue++;
        }
        uint32_t* found = index.FindOrInsert(hash, value, match);
        if (matching.empty()) {
            ASSERT_EQ(nullptr, found) << step;
            expected.emplace(hash, value);
        } else {
            ASSERT_NE(nullptr, found) << step;
            ASSERT_EQ(1u, matching.count(*found)) << step;
        }
        ASSERT_EQ(expected.size(), index.Size());
    }
    for (const auto& [hash, value] : expected) {
        bool seen = false;
        index.ForEach(hash, [&](uint32_t v) {
            seen = seen || v == value;
            return true;
        });
        EXPECT_TRUE(seen) << hash << " " << value;
    }
}

// Growing moves every entry to a table of another size. Hashes of every size, many of them at
// the top (whose entries wrap around to the front of the table) and some shared: after each
// growth every entry must be found under its hash, and nothing else.
TEST(HashIndexTest, GrowingKeepsEveryEntryFindable) {
    std::mt19937 random(11);
    HashIndex index;
    std::multimap<uint32_t, uint32_t> expected;
    auto check = [&](int step) {
        ASSERT_EQ(expected.size(), index.Size()) << step;
        for (const auto& [hash, value] : expected) {
            std::multiset<uint32_t> found;
            index.ForEach(hash, [&](uint32_t v) {
                found.insert(v);
                return true;
            });
            const auto [first, last] = expected.equal_range(hash);
            std::multiset<uint32_t> wanted;
            for (auto it = first; it != last; ++it) {
                wanted.insert(it->second);
            }
            ASSERT_EQ(wanted, found) << step << " hash " << hash;
        }
    };
    uint32_t value = 1;
    for (int step = 0; step < 12; ++step) {
        const int count = 50 << step % 6;
        for (int i = 0; i < count; ++i) {
            uint32_t hash = static_cast<uint32_t>(random());
            switch (random() % 4) {
                case 0:
                    hash |= 0xFFF00000u;  // homes at the very end
                    break;
                case 1:
                    hash = static_cast<uint32_t>(random() % 16) * 0x10000000u;  // shared
                    break;
                default:
                    break;
            }
            index.Insert(hash, value);
            expected.emplace(hash, value++);
        }
        // Entries taken out leave erased slots, which growing drops.
        for (int i = 0; i < count / 3; ++i) {
            auto it = expected.begin();
            std::advance(it, random() % expected.size());
            ASSERT_TRUE(index.Erase(it->first, it->second));
            expected.erase(it);
        }
        check(step);
        if (step % 3 == 2) {
            index.Reserve(expected.size() * 3);
            check(step);
        }
    }
}

}  // namespace
