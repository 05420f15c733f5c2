// The string table holds exactly the plug-in's texts, byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "favorites/FavoritesResources.h"

namespace {

// In C++ a \x escape takes in every hex digit that follows, so the entry for 1091 starts a new
// literal after its line feeds; joined up, the last escape would swallow the "De" of "Delete".
struct ExpectedString {
    WORD number;
    const char* text;
};

// Written out independently of the table; spacing matters (double blanks, trailing blank).
const ExpectedString kExpected[] = {
    {58, "My Favorites"},
    {101, "Open &Visual Favorites"},
    {102, "Folders"},
    {103, "&Add to Favorites..."},
    {104, "&Organize Favorites..."},
    {105, "&Save Current Place..."},
    {106, "E&xport %s"},
    {107, "Sca&n Favorites in %s"},
    {108, "&New Folder..."},
    {109, "&Play"},
    {110, "&Delete"},
    {112, "P&roperties..."},
    {113, "&New"},
    {115, "&Save %s As..."},
    {116, "Options"},
    {117,
     "Pla&y Favorites in"
     "  "
     "%s"},
    {118, "&Properties"},
    {119, "Add to Favorites"},
    {120, "&Play Favorite"},
    {121, "&Collapse Folder"},
    {122, "&Expand Folder"},
    {1078, "E&xport Favorite"},
    {1079, "&Edit Favorite"},
    {1080, "&Delete Favorite"},
    {1081, "E&xport Folder"},
    {1082, "&Edit Folder"},
    {1083, "&Delete Folder"},
    {1084, "F&avorites in '%s'"},
    {1085, "Edit Folder"},
    {1086, "There are no unique Favorites in this file."},
    {1087, "Import Favorites"},
    {1088, "Do you want to import %d Favorite(s)?"},
    {1089,
     "There was an error writing to the disk.  Check that it has space available and is "
     "not write-protected."},
    {1090, "Error Saving"},
    {1091,
     "Deleting this folder will remove all Favorites it contains.\x0a\x0a"
     "Delete this folder?"},
    {1092, "Delete"},
    {1093, "This Favorite already exists.  Choose a different title or folder."},
    {1094, "Duplicate Favorite Error"},
    {1095, "Export Folder To A File"},
    {1096, "Export Favorite To A File"},
    {1097, "Favorites Export Files (*.fvx)|*.fvx"},
    {1098, "A folder with that name already exists.  Choose another name."},
    {1099, "Error Creating Folder"},
    {1101, "General"},
    {1102, R"(A filename cannot contain any of the following characters: \ / : * ? " < > | )"},
    {1103, "Rename"},
};

// Goes from the expected list to the table, so it catches missing or altered texts;
// HoldsNoOtherNumbers goes the other way and catches additions. A new string therefore needs an
// entry in kExpected too.
TEST(StringTable, EveryNumberHasItsExactText) {
    for (const ExpectedString& expected : kExpected) {
        SCOPED_TRACE(expected.number);
        const MJStringResource* found = FindStringResource(expected.number);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(std::string(found->text), std::string(expected.text));
    }
}

TEST(StringTable, HoldsNoOtherNumbers) {
    std::set<WORD> expected;
    for (const ExpectedString& entry : kExpected) {
        expected.insert(entry.number);
    }
    const MJModuleResources* resources = MJGetModuleResources();
    for (size_t i = 0; i < resources->stringCount; ++i) {
        EXPECT_TRUE(expected.count(resources->strings[i].number))
            << "unexpected string " << resources->strings[i].number;
    }
    // Probes the lookup in the gaps and just outside the runs: 57 lies below the first entry, 111
    // and 114 between neighbours, 123 and 1077 around the large gap, and 1104 after the last.
    for (WORD absent : {WORD{0}, WORD{57}, WORD{100}, WORD{111}, WORD{114}, WORD{123}, WORD{1077},
                        WORD{1100}, WORD{1104}, WORD{0xFFFF}}) {
        EXPECT_EQ(FindStringResource(absent), nullptr) << absent;
    }
}

// The texts that are easiest to get wrong by retyping, spelled out byte by byte.
TEST(StringTable, SpacingAndPunctuationSurvive) {
    // The plain blank and \x20 together make two blanks before %s; the escape ends at the percent
    // sign, which is no hex digit.
    EXPECT_STREQ(FindStringResource(117)->text, "Pla&y Favorites in \x20%s");
    std::string filename = FindStringResource(1102)->text;
    // The last two characters must be the bar and a blank, so a trimmed trailing blank fails here.
    EXPECT_EQ(filename.substr(filename.size() - 2), "| ");
    EXPECT_NE(filename.find(" \\ / "), std::string::npos);
    EXPECT_NE(filename.find(" \" "), std::string::npos);
    std::string filter = FindStringResource(1097)->text;
    // First and last bar coincide when there is exactly one. With no bar both are npos, but then
    // npos + 1 wraps to 0 and the next check compares the whole text with the pattern.
    EXPECT_EQ(filter.find('|'), filter.rfind('|'));  // description, one bar, pattern
    EXPECT_EQ(filter.substr(filter.find('|') + 1), "*.fvx");
}

}  // namespace
