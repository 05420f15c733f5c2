// In the default code page, UTF-8, the limits of a record cut only between characters: a valid
// sequence stays whole and any other byte counts as a character of its own.
#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"
#include "mjplatform/windows.h"
#include "store/PresetWriter.h"
#include "support/DbcsText.h"

namespace {

// The count is in copies, not bytes, so 200 copies of a two-byte character make 400 bytes. A count
// of zero gives an empty string.
std::string Repeat(const std::string& text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) {
        result += text;
    }
    return result;
}

const std::string kTwoBytes = "\xC3\xA9";           // é
const std::string kThreeBytes = "\xE2\x82\xAC";     // €
const std::string kFourBytes = "\xF0\x9F\x98\x80";  // 😀

class Utf8LimitsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the byte counts below are checked
    // only where a character is a UTF-8 sequence.
    void SetUp() override {
        ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "runs in the default code page";
        ASSERT_EQ(DbcsEnabled(), 0) << "UTF-8 is not a double-byte code page";
    }

    // The record the store keeps for these texts.
    const Favorite* Stored(const std::string& title, const std::string& folder,
                           const std::string& url = "http://a") {
        Favorite f = MakeFavorite({title.c_str(), folder.c_str(), url.c_str()});
        // Add has to report 1. Any other result becomes a null pointer, which each caller asserts
        // on before reading the record.
        if (store.Add(&f, kNotFolderMarker, kSilent, kForReal) != 1) {
            return nullptr;
        }
        const Favorite* last = nullptr;
        // Next returns the record at pos and moves pos on, with null ending the walk. Records with
        // an empty title are passed over, so the result is the last titled record. Tests that add
        // several records to one store rely on the newest one coming last.
        for (ListPosition pos = store.HeadPosition(); pos != nullptr;) {
            const Favorite* record = store.Next(&pos);
            if (record->title.Length() != 0) {
                last = record;
            }
        }
        return last;
    }

    FavoritesStore store;
};

TEST_F(Utf8LimitsTest, ATitleIsCutBeforeTheCharacterThatWouldEndPastTheLimit) {
    const std::string title = "a" + Repeat(kTwoBytes, 200);  // 401 bytes
    const Favorite* f = Stored(title, "F");
    ASSERT_NE(f, nullptr);
    // The limit is 256 bytes. One byte plus 127 pairs makes 255, and the 128th pair would end at
    // byte 257, so it is dropped whole and one byte stays unused.
    EXPECT_EQ(f->title.Length(), 255);
    EXPECT_EQ(std::string(f->title.Text()), "a" + Repeat(kTwoBytes, 127));
    EXPECT_EQ(f->dbcs, 0);

    // The file carries the title as plain text, whole.
    ScratchDirectory directory;
    const std::string path = directory.File("Favorites.pre");
    ASSERT_EQ(1, WritePresetFile(store, path.c_str(), nullptr, "My Favorites"));
    const std::string bytes = ReadBytes(path);
    // The closing quote straight after the 127th pair proves that no stray half of the next
    // character reached the file.
    EXPECT_NE(bytes.find("<Var Title=\"a" + Repeat(kTwoBytes, 127) + "\"/>"), std::string::npos)
        << bytes;
    EXPECT_EQ(bytes.find("InHex"), std::string::npos);
}

TEST_F(Utf8LimitsTest, AFolderOfLongCharactersIsCutOnACharacterBoundary) {
    struct Case {
        const char* name;
        std::string folder;
        // With three-byte characters 21 fit, making 63 bytes, since a 22nd would end at 66. The
        // mixed unit is 10 bytes long, so six units take 60 and the next four-byte character fills
        // the limit exactly.
        std::string kept;  // 64 bytes at most
    } cases[] = {
        {"two_bytes_fill_the_limit", Repeat(kTwoBytes, 40), Repeat(kTwoBytes, 32)},
        {"two_bytes_after_one", "f" + Repeat(kTwoBytes, 40), "f" + Repeat(kTwoBytes, 31)},
        {"three_bytes", Repeat(kThreeBytes, 30), Repeat(kThreeBytes, 21)},
        {"four_bytes_fill_the_limit", Repeat(kFourBytes, 20), Repeat(kFourBytes, 16)},
        {"four_bytes_after_one", "f" + Repeat(kFourBytes, 20), "f" + Repeat(kFourBytes, 15)},
        {"mixed", Repeat(kFourBytes + kThreeBytes + kTwoBytes + "f", 10),
         Repeat(kFourBytes + kThreeBytes + kTwoBytes + "f", 6) + kFourBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name serves as the title. It must not be empty, or Stored would skip the
        // record.
        const Favorite* f = Stored(c.name, c.folder);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::string(f->folder.Text()), c.kept);
        // The folder has to be known under its cut name, not only shown that way in the record.
        EXPECT_TRUE(store.FolderExists(c.kept.c_str()));
    }
}

TEST_F(Utf8LimitsTest, EveryLimitAndEveryWayInKeepsCharactersWhole) {
    const Favorite* f = Stored(Repeat(kThreeBytes, 100), "F", Repeat(kThreeBytes, 200));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::string(f->title.Text()), Repeat(kThreeBytes, 85));  // 255 of 256
    EXPECT_EQ(std::string(f->url.Text()), Repeat(kThreeBytes, 170));   // 510 of 511

    // Texts given to a stored record are cut the same way.
    Favorite* stored = const_cast<Favorite*>(f);
    // One byte plus 63 four-byte characters makes 253. The 64th would end at 257, past the 256
    // bytes of a title.
    stored->SetTitle(("t" + Repeat(kFourBytes, 70)).c_str());
    EXPECT_EQ(std::string(stored->title.Text()), "t" + Repeat(kFourBytes, 63));
    // Each unit has three bytes, so 21 units take 63 and the next "x" fills byte 64. The two-byte
    // character after it no longer fits.
    stored->SetFolder(Repeat("x" + kTwoBytes, 30).c_str());
    EXPECT_EQ(std::string(stored->folder.Text()), Repeat("x" + kTwoBytes, 21) + "x");
}

TEST_F(Utf8LimitsTest, InvalidSequencesAreCutByteByByte) {
    // A sequence cut short by the end of the text is not valid, so after 255 letters its first
    // byte still fits as byte 256 and its second is dropped. A valid pair starting at byte 256
    // would end at 257, so both of its bytes go and 255 remain.
    struct Case {
        const char* name;
        std::string title;
        std::string kept;
    } cases[] = {
        // Lead bytes with nothing after them are characters of one byte each.
        {"lone_lead_bytes", std::string(300, '\xC3'), std::string(256, '\xC3')},
        {"truncated_at_the_limit", std::string(255, 'a') + "\xE2\x82",
         std::string(255, 'a') + "\xE2"},
        {"continuation_bytes", std::string(257, '\x80'), std::string(256, '\x80')},
        // A valid sequence after invalid bytes still stays whole.
        {"valid_after_invalid", std::string(254, '\xFF') + kTwoBytes + "z",
         std::string(254, '\xFF') + kTwoBytes},
        {"valid_straddling_after_invalid", std::string(255, '\xFF') + kTwoBytes,
         std::string(255, '\xFF')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Favorite* f = Stored(c.title, c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::string(f->title.Text()), c.kept);
    }
}

}  // namespace
