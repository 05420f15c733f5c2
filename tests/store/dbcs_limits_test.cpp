#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "support/DbcsText.h"

namespace {

TEST(DbcsLimitsTest, LongTextsAreCutAtACharacterBoundary) {
    ASSERT_NE(0, DbcsEnabled()) << "runs in code page 932";
    // 255 single bytes and a double-byte character: 257 bytes, cut before the character.
    const std::string title = std::string(255, 'a') + "\x82\xa0";
    // 63 single bytes, then double-byte characters.
    const std::string folder = std::string(63, 'f') + "\x82\xa0\x82\xa0";
    FavoritesStore store;
    Favorite f = MakeFavorite({title.c_str(), folder.c_str(), "http://a"});
    ASSERT_EQ(1, store.Add(&f, kNotFolderMarker, kSilent, kForReal));
    ListPosition pos = store.HeadPosition();
    const Favorite* r = store.Next(&pos);
    EXPECT_EQ(std::string(255, 'a'), r->title.Text());
    EXPECT_EQ(std::string(63, 'f'), r->folder.Text());

    // The same text fitting exactly keeps its last character.
    const std::string exact = std::string(254, 'a') + "\x82\xa0";
    Favorite g = MakeFavorite({exact.c_str(), "F", "http://b"});
    ASSERT_EQ(1, store.Add(&g, kNotFolderMarker, kSilent, kForReal));
    EXPECT_EQ(exact, g.title.Text());
}

}  // namespace
