// Quick find: the search over every favorite, and the box as a person uses it (Ctrl+K, typing,
// arrows, Enter, Alt+Enter, a double click).
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "find/FavoriteIndex.h"
#include "ui/MainWindow.h"
#include "ui/QuickFind.h"

namespace {

using player_test::SessionTest;

// The order matters: the expected results in the search test are positions in this list, counted
// from 0.
std::vector<FavoriteIndex::Entry> Entries() {
    return {
        {"Café Müller", "Dance", "http://stage.example/cafe", nullptr},
        {"Morning News", "News", "https://radio.example/news/morning.ogg", nullptr},
        {"Jazz FM", "Radio", "http://radio.example/jazz", nullptr},
        {"Blue Note", "Jazz Clubs", "mjm://blue.ogg", nullptr},
        {"ΣΟΦΙΑ", "Ελληνικά", "http://radio.example/sofia", nullptr},
    };
}

TEST(FavoriteIndexTest, FindsTitlesFoldersAndAddressesWhateverTheCase) {
    struct Case {
        const char* query;
        std::vector<int> found;
    };
    // Results are expected in list order. "radio.example" gives 1, 2 and 4 because entry 0 is on
    // stage.example and entry 3 has an mjm address; "jazz" reaches entry 3 only through its
    // folder, "Jazz Clubs".
    const Case cases[] = {
        {"jazz", {2, 3}},  // a title, and a folder
        {"JAZZ FM", {2}},  // case and the space inside a title
        {"café", {0}},     // beyond ASCII
        {"CAFÉ MÜ", {0}},  // folded beyond ASCII
        {"σοφ", {4}},      // Greek, folded
        {"radio.example", {1, 2, 4}},
        {"mjm://", {3}},      // the address as stored
        {"müllerdance", {}},  // never across the end of a title into its folder
        {"zzz", {}},
        {"", {}},
    };
    // One index answers all the queries in turn, so a result must not depend on the unrelated
    // query before it.
    FavoriteIndex index(Entries());
    for (const Case& c : cases) {
        EXPECT_EQ(index.Find(QString::fromUtf8(c.query)), c.found) << c.query;
    }
}

// The typed index sees every prefix in sequence while a new one is built for each length, so
// anything kept from one search to the next must not change the answer.
TEST(FavoriteIndexTest, TypingOnAndBackGivesWhatAFreshSearchGives) {
    FavoriteIndex typed(Entries());
    const QString text = QStringLiteral("radio.example/jazz");
    for (qsizetype length = 1; length <= text.size(); ++length) {
        FavoriteIndex fresh(Entries());
        EXPECT_EQ(typed.Find(text.left(length)), fresh.Find(text.left(length))) << length;
    }
    // Shortening the text has to bring back entries that had dropped out: "radio.example/j" finds
    // only entry 2, while one character less finds 1, 2 and 4 again.
    for (qsizetype length = text.size() - 1; length >= 1; --length) {  // backspace
        FavoriteIndex fresh(Entries());
        EXPECT_EQ(typed.Find(text.left(length)), fresh.Find(text.left(length))) << length;
    }
}

class QuickFindTest : public SessionTest {
protected:
    // Each test calls this itself before opening the box. "Mild Jazz" gets no clip, because the
    // tests only list it or show it in the panel and never play it.
    void StartWithFavorites() {
        StartPlayer({{"Low", "Tones", "mjm://low.wav", ""},
                     {"Middle", "Tones", "mjm://middle.wav", ""},
                     {"Mild Jazz", "Radio", "http://radio.example/mild", ""}});
        for (const char* name : {"low.wav", "middle.wav"}) {
            Clip(name, 60000);
        }
    }
    MainWindow& Window() { return *Session().Window(); }

    // Opens the box with Ctrl+K and runs use on it while it is open.
    void WithBox(const std::function<void(QuickFind&)>& use) {
        Window().activateWindow();
        // The shortcut works only in the active window, so the key must wait for activation. A
        // failure here returns from WithBox alone; the calling test carries on with its later
        // checks.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        bool used = false;
        // Set up before the key press, since the modal box runs its event loop inside keyClick()
        // and the timer has to fire there.
        QTimer::singleShot(0, [&] {
            auto* find = dynamic_cast<QuickFind*>(QApplication::activeModalWidget());
            ASSERT_NE(find, nullptr) << "Ctrl+K opened no find box";
            used = true;
            use(*find);
            // Closes a box that use left open, so that its event loop ends and keyClick() can
            // return.
            if (find->isVisible()) {
                find->reject();
            }
        });
        QTest::keyClick(&Window(), Qt::Key_K, Qt::ControlModifier);
        EXPECT_TRUE(used);
        // Gives the chosen favorite time to start before the caller reads the playing address.
        Advance(200);
    }
    QString PlayingUrl() { return QString::fromStdString(Session().Player().Url()); }
};

TEST_F(QuickFindTest, TypingNarrowsTheListAndEnterPlaysTheChosenFavorite) {
    StartWithFavorites();
    WithBox([](QuickFind& find) {
        // Folder by folder, as the Favorites menu lists them, each with its folder.
        QTest::keyClicks(find.Box(), "mi");
        // Asserted rather than expected, as the reads below need both rows. "Mild Jazz" comes
        // first although it was added last, because its folder Radio is listed before Tones.
        ASSERT_EQ(find.Results()->model()->rowCount(), 2);
        EXPECT_EQ(find.Results()->model()->index(0, 0).data().toString(), "Mild Jazz");
        EXPECT_EQ(find.Results()->model()->index(0, 1).data().toString(), "Radio");
        EXPECT_EQ(find.Results()->model()->index(1, 0).data().toString(), "Middle");
        EXPECT_EQ(find.Results()->model()->index(1, 1).data().toString(), "Tones");
        QTest::keyClicks(find.Box(), "d");
        // "mid" no longer matches "Mild Jazz", which leaves "Middle" as the only row; Enter then
        // plays it without any arrow key.
        EXPECT_EQ(find.Results()->model()->rowCount(), 1);
        QTest::keyClick(find.Box(), Qt::Key_Return);
    });
    EXPECT_TRUE(PlayingUrl().endsWith("middle.wav")) << PlayingUrl().toStdString();
}

TEST_F(QuickFindTest, ArrowsChooseAnotherResultAndADoubleClickPlaysIt) {
    StartWithFavorites();
    WithBox([](QuickFind& find) {
        QTest::keyClicks(find.Box(), "l");  // Mild Jazz, Low, Middle
        QTest::keyClick(find.Box(), Qt::Key_Down);
        QTest::keyClick(find.Box(), Qt::Key_Down);
        // Two presses reach row 2, so the first row was already current once the text was typed.
        EXPECT_EQ(find.Results()->currentIndex().row(), 2);
        EXPECT_EQ(find.Box()->text(), "l");  // typing stays in the box
        QTest::keyClick(find.Box(), Qt::Key_Return);
    });
    EXPECT_TRUE(PlayingUrl().endsWith("middle.wav"));

    // "Middle" is still the playing clip at this point, so ending on low.wav shows that the double
    // click replaced it.
    WithBox([](QuickFind& find) {
        QTest::keyClicks(find.Box(), "low");
        // The row's rectangle is read next, and the clicks need the window on screen with its rows
        // laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&find));
        QTreeView* results = find.Results();
        const QRect row = results->visualRect(results->model()->index(0, 0));
        // A double click as the window system delivers it: a click, then the second press.
        QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    });
    EXPECT_TRUE(PlayingUrl().endsWith("low.wav"));
}

TEST_F(QuickFindTest, AltEnterShowsTheFavoriteInThePanelWithoutPlaying) {
    StartWithFavorites();
    WithBox([](QuickFind& find) {
        QTest::keyClicks(find.Box(), "jazz");
        QTest::keyClick(find.Box(), Qt::Key_Return, Qt::AltModifier);
    });
    // No clip at all may be open, which also rules out one that was opened but not started.
    EXPECT_EQ(Session().Player().HasClip(), FALSE);
    QAbstractItemView* tree = nullptr;
    // The loop has no early exit: with several visible item views, the last one found is the one
    // checked.
    for (QAbstractItemView* view : Window().findChildren<QAbstractItemView*>()) {
        if (view->isVisible()) {
            tree = view;
        }
    }
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->currentIndex().data().toString(), "Mild Jazz");
}

TEST_F(QuickFindTest, EscapeClosesTheBoxAndNothingPlays) {
    StartWithFavorites();
    WithBox([](QuickFind& find) {
        QTest::keyClicks(find.Box(), "low");
        QTest::keyClick(find.Box(), Qt::Key_Escape);
        // Checked inside the callback, because WithBox would close a box that was still open and
        // hide an Escape that did nothing.
        EXPECT_FALSE(find.isVisible());
    });
    // "low" had matched a playable favorite, so closing the box must not play the current result.
    EXPECT_EQ(Session().Player().HasClip(), FALSE);
}

}  // namespace
