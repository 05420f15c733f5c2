// AddCurrentClip makes a favorite of what the player plays and files it after the Add To
// Favorites dialog.
#include "ManagerFixture.h"
#include "TempDir.h"
#include "dialogs/FavoriteDialog.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

constexpr DWORD kAddDialog = (34u << 16) | 125;

// A reference-counted host object the test keeps one reference to.
template <typename T>
class Held {
public:
    // Meant for a newly created object, whose count is 0 until this call. The 0 expected in the
    // destructor then proves that everything the test lent the object to has let go of it.
    explicit Held(T* object) : object_(object) { object_->AddRef(); }
    ~Held() { EXPECT_EQ(0u, object_->Release()); }
    // A copy would release the same reference a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    T* get() const { return object_; }

private:
    T* object_;
};

// The size includes the closing NUL, so "Tune" makes a buffer of 5 bytes. The buffer comes back
// with no reference counted: the caller has to add one or give it to a Held.
IDataBuffer* TextBuffer(const char* text) {
    return ByteBuffer::Create(text, static_cast<ULONG>(std::strlen(text)) + 1);
}

class AddCurrentClipTest : public ManagerFixture {
protected:
    AddCurrentClipTest() {
        // The manager is already connected at this point but has not loaded its favorites, so it
        // will still find these two.
        WritePresetFileOf(FavoritesFile(),
                          {{"Old", "Rock", "http://old"}, {"Tune", "Jazz", "http://tune"}});
        fake.preferences.values[PREF_CURRENT_FOLDER] = "Jazz";
        fake.engine.urlBuffer = url.get();
        // In milliseconds: 75400 is 1 minute 15.4 seconds, shown and stored as "01:15.4".
        fake.engine.position = 75400;
        fake.engine.clipNumber = 3;
        SetClipTitle("Morning Show");
    }
    // The engine belongs to the base fixture and outlives url and properties, which are destroyed
    // right after this body. Its pointers are cleared while the objects still exist.
    ~AddCurrentClipTest() override {
        fake.engine.urlBuffer = nullptr;
        fake.engine.clipProperties = nullptr;
        fake.engine.titleBuffer = nullptr;
    }

    void SetClipTitle(const char* title) {
        IDataBuffer* text = TextBuffer(title);
        // Holds the new buffer while the set takes it over. The Release below then leaves the set
        // as its only owner.
        text->AddRef();
        properties.get()->SetText("title", text);  // the set keeps its own reference
        text->Release();
        fake.engine.clipProperties = properties.get();
    }
    // Changes the buffer the engine already points to, so the engine needs no new pointer.
    void SetUrl(const char* text) { url.get()->SetData(text, std::strlen(text) + 1); }

    // Runs the command with the dialog answered by script (OK unless the script ends it).
    void AddClip(int startAtPosition, std::function<void(MJAutoDialog&)> script = {}) {
        // Queued before the command, because AddCurrentClip shows the dialog and returns only
        // after it has been answered.
        MJAutomationOnNextDialog(
            [script](MJAutoDialog& d) {
                if (script) {
                    script(d);
                }
                // A script may have closed the dialog itself with OK or Cancel, and then there is
                // nothing left to click.
                if (d.GetDialog() != nullptr && d.GetWindow()->IsValid()) {
                    d.Click(IDOK);
                }
            },
            kAddDialog);
        EXPECT_EQ(S_OK, manager->AddCurrentClip(&window, &fake.player, startAtPosition));
    }
    const Favorite* LastRecord() const {
        const Favorite* last = nullptr;
        // Next returns the record at pos and moves pos on, to null after the last one. An empty
        // store gives null, so Added needs at least one record.
        for (ListPosition pos = impl->Store().HeadPosition(); pos != nullptr;) {
            last = impl->Store().Next(&pos);
        }
        return last;
    }
    // The record added last, as "title|folder|url|startAt|clipNumber".
    std::string Added() const {
        const Favorite* last = LastRecord();
        return std::string(last->title.Text()) + "|" + last->folder.Text() + "|" +
               last->url.Text() + "|" + last->startAt.Text() + "|" +
               std::to_string(last->clipNumber);
    }

    Held<IDataBuffer> url{TextBuffer("http://radio.example/show.ram")};
    Held<IPropertySet> properties{PropertyBag::Create()};
};

TEST_F(AddCurrentClipTest, SaveCurrentPlaceFilesTheClipWithItsPositionInTheCurrentFolder) {
    AddClip(1, [](MJAutoDialog& d) {
        EXPECT_EQ("Morning Show", d.GetItemText(FavoriteDialog::kTitleBox));
        EXPECT_EQ("Jazz", d.GetItemText(FavoriteDialog::kFolderBox));
        EXPECT_EQ("01:15.4", d.GetItemText(FavoriteDialog::kPositionBox));
        // The folders are offered in alphabetical order, although the file has Rock first.
        EXPECT_EQ((std::vector<std::string>{"Jazz", "Rock"}),
                  d.GetEntries(FavoriteDialog::kFolderBox));
        EXPECT_TRUE(d.Screenshot(dialog_test::PicturePath("add_current_clip.png").c_str()));
    });
    // The flag 1 puts a "p" before the time. The folder is Jazz because the preferences name it as
    // current.
    EXPECT_EQ("Morning Show|Jazz|http://radio.example/show.ram|p01:15.4|3", Added());
    EXPECT_EQ("Morning Show|Jazz|http://radio.example/show.ram",
              FileRecords(FavoritesFile()).back());
}

TEST_F(AddCurrentClipTest, AddToFavoritesKeepsThePositionAsADuration) {
    AddClip(0);
    // The same 75400 is kept, but the flag 0 marks it with "d" in place of "p".
    EXPECT_EQ("Morning Show|Jazz|http://radio.example/show.ram|d01:15.4|3", Added());
}

TEST_F(AddCurrentClipTest, WhatCannotBePositionedIsStoredAsLive) {
    for (int flag : {0, 1}) {
        fake.engine.isLive = TRUE;
        // Each round needs its own title, or the second favorite would be a duplicate of the first
        // and would not be added.
        SetClipTitle(flag ? "Live one" : "Live zero");
        AddClip(flag);
        EXPECT_EQ(std::string(flag ? "Live one" : "Live zero") +
                      "|Jazz|http://radio.example/show.ram|l|3",
                  Added());
    }
    // Live is switched off again so that the missing length alone leads to "l".
    fake.engine.isLive = FALSE;
    fake.engine.hasLength = FALSE;
    SetClipTitle("No length");
    AddClip(1);
    EXPECT_EQ("No length|Jazz|http://radio.example/show.ram|l|3", Added());
}

TEST_F(AddCurrentClipTest, ThePlayersNoAdvertSwitchIsLeftOffTheUrl) {
    SetUrl("http://h/presets/preset?index=4&MODE=NOADINSERT");
    AddClip(0);
    // The "&" before the switch goes with it, while "?index=4" stays.
    EXPECT_EQ("Morning Show|Jazz|http://h/presets/preset?index=4|d01:15.4|3", Added());
}

// The name is what follows the last slash, without its last extension: "song.one.mp3" loses only
// ".mp3". In the third URL the cut comes at the backslash, so the later slashes stay in the name.
TEST_F(AddCurrentClipTest, WithoutATitleTheNameComesFromTheUrl) {
    const struct {
        const char* url;
        const char* title;
    } cases[] = {
        {"http://media.example/dir/news.mp4", "news"},
        {"C:\\Media\\Songs\\song.one.mp3", "song.one"},
        {"rtsp://host/a\\b/c/clip", "b/c/clip"},  // a backslash wins over later slashes
    };
    fake.engine.clipProperties = nullptr;
    for (const auto& c : cases) {
        SetUrl(c.url);
        AddClip(0, [&](MJAutoDialog& d) {
            EXPECT_EQ(c.title, d.GetItemText(FavoriteDialog::kTitleBox)) << c.url;
        });
    }
}

TEST_F(AddCurrentClipTest, TheSecondTitleSourceServesWhenTheClipsTitleIsEmpty) {
    // An empty title is treated like a missing one, so the engine's titleBuffer is asked next.
    SetClipTitle("");
    Held<IDataBuffer> second(TextBuffer("From the stream"));
    fake.engine.titleBuffer = second.get();
    AddClip(0);
    EXPECT_EQ("From the stream|Jazz|http://radio.example/show.ram|d01:15.4|3", Added());
}

TEST_F(AddCurrentClipTest, AFolderTypedInAnotherCaseTakesTheExistingSpelling) {
    AddClip(0, [](MJAutoDialog& d) { d.Type(FavoriteDialog::kFolderBox, "ROCK"); });
    EXPECT_EQ("Morning Show|Rock|http://radio.example/show.ram|d01:15.4|3", Added());
}

TEST_F(AddCurrentClipTest, CancelAndDuplicatesChangeNothing) {
    // Loaded first, so that the records compared are those of the file and not of a store still
    // empty.
    manager->Load();
    const auto before = Records();
    const std::string file = ReadBytes(FavoritesFile());
    MJAutomationOnNextDialog([](MJAutoDialog& d) { d.Click(IDCANCEL); }, kAddDialog);
    EXPECT_EQ(S_OK, manager->AddCurrentClip(&window, &fake.player, 1));
    EXPECT_EQ(before, Records());

    // Title, URL and folder now equal those of the stored Tune. OK is clicked in the dialog, yet
    // neither the store nor the file changes.
    SetClipTitle("Tune");
    SetUrl("http://tune");
    fake.engine.isLive = TRUE;  // no start position, as the stored one
    AddClip(0);
    EXPECT_EQ(before, Records());
    EXPECT_EQ(file, ReadBytes(FavoritesFile()));
}

TEST_F(AddCurrentClipTest, NoPlayerEngineOrUrlMeansNoDialog) {
    // Each call lacks one link of the chain from player to engine to URL, and each still returns
    // S_OK, so a caller cannot tell from the result that nothing was added.
    EXPECT_EQ(S_OK, manager->AddCurrentClip(&window, nullptr, 1));
    fake.engine.urlBuffer = nullptr;
    EXPECT_EQ(S_OK, manager->AddCurrentClip(&window, &fake.player, 1));
    fake.player.engine = nullptr;
    EXPECT_EQ(S_OK, manager->AddCurrentClip(&window, &fake.player, 1));
    fake.player.engine = &fake.engine;
    EXPECT_TRUE(MJAutomationHistory().empty());
}

TEST_F(AddCurrentClipTest, UnderADoubleByteCodePageTheFavoriteIsMarkedDbcs) {
    ScopedEnv codePage("MJ_ACP", "932");
    AddClip(0);
    // "Morning Show" is plain ASCII, so the mark follows the code page and not the characters of
    // the title.
    EXPECT_EQ(1, LastRecord()->dbcs);
    EXPECT_NE(std::string::npos, ReadBytes(FavoritesFile()).find("DBCSTitleInHex"));
}

}  // namespace
