// The accessor's tables are sorted for binary search, and the lookups find exactly what is there.
#include <gtest/gtest.h>

#include "favorites/FavoritesResources.h"

namespace {

template <typename Entry>
void ExpectStrictlyAscending(const Entry* table, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        EXPECT_LT(table[i - 1].number, table[i].number) << "at index " << i;
    }
}

TEST(ModuleResources, TablesAreSortedByNumber) {
    const MJModuleResources* resources = MJGetModuleResources();
    ASSERT_NE(resources, nullptr);
    EXPECT_EQ(resources, MJGetModuleResources());
    ExpectStrictlyAscending(resources->strings, resources->stringCount);
    ExpectStrictlyAscending(resources->bitmaps, resources->bitmapCount);
    ExpectStrictlyAscending(resources->dialogs, resources->dialogCount);
}

TEST(ModuleResources, CarriesTheDialogsAndBitmapsByNumber) {
    for (WORD number : {WORD{105}, WORD{108}, WORD{125}, WORD{132}}) {
        const MJDialogResource* dialog = FindDialogResource(number);
        ASSERT_NE(dialog, nullptr) << number;
        EXPECT_NE(dialog->dialog, nullptr);
    }
    for (WORD number : {WORD{101}, WORD{121}, WORD{142}}) {
        const MJBitmapResource* bitmap = FindBitmapResource(number);
        ASSERT_NE(bitmap, nullptr) << number;
        EXPECT_NE(bitmap->png, nullptr);
        EXPECT_GT(bitmap->size, 0u);
    }
    // A resource number names a dialog or a bitmap, never the other kind.
    EXPECT_EQ(FindDialogResource(121), nullptr);
    EXPECT_EQ(FindBitmapResource(125), nullptr);
    EXPECT_EQ(FindDialogResource(58), nullptr);
}

// The lookups over another module's tables, on a small fixture with gaps.
TEST(ModuleResources, LookupFindsFirstLastAndNothingInTheGaps) {
    const MJStringResource strings[] = {{2, "two"}, {5, "five"}, {9, "nine"}, {0xFFFF, "max"}};
    const MJModuleResources module{strings, 4, nullptr, 0, nullptr, 0};
    struct Case {
        WORD number;
        const char* text;
    } cases[] = {{2, "two"},   {5, "five"},  {9, "nine"},  {0xFFFF, "max"}, {0, nullptr},
                 {1, nullptr}, {3, nullptr}, {6, nullptr}, {10, nullptr},   {0xFFFE, nullptr}};
    for (const Case& c : cases) {
        const MJStringResource* found = FindStringResource(&module, c.number);
        if (c.text == nullptr) {
            EXPECT_EQ(found, nullptr) << c.number;
        } else {
            ASSERT_NE(found, nullptr) << c.number;
            EXPECT_STREQ(found->text, c.text);
        }
    }
    EXPECT_EQ(FindBitmapResource(&module, 2), nullptr);  // empty table
    EXPECT_EQ(FindDialogResource(&module, 2), nullptr);  // null table
    EXPECT_EQ(FindStringResource(nullptr, 2), nullptr);  // no module
}

}  // namespace
