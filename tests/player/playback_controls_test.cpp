// The player's own playback controls, driven as a person drives them: keys on the window, a
// click on the seek bar, the speaker button, the Play menu, and what the window shows while
// Play All runs.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "SessionFixture.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"
#include "ui/TransportBar.h"

namespace {

using player_test::SessionTest;

// Key and mouse events are sent to a running player's window, and their effect is read from the
// player, the settings, the simulated engine and the texts on show. StartWithClips begins each
// test: it starts the session, makes the clips and waits for the window to become active.
// PlayFavorite and Press then act and call Advance, so that the result can be read on return.
// Expected positions are compared with a tolerance, while titles, menu texts and volumes must
// match exactly. PanelSelection, near the end, reads the tree's current node to compare it with
// the window's title.
class PlaybackControlsTest : public SessionTest {
protected:
    void StartWithClips() {
        StartPlayer({{"Low", "Tones", "mjm://low.wav", ""},
                     {"Middle", "Tones", "mjm://middle.wav", ""},
                     {"High", "Tones", "mjm://high.wav", ""}});
        for (const char* name : {"low.wav", "middle.wav", "high.wav"}) {
            // 120 s leaves room for seeks up to 90 s without a clip reaching its end.
            Clip(name, 120000);
        }
        Window().activateWindow();
        // Shortcuts work only in the active window, and activation may come some time after it was
        // asked for. Without this wait the first key could be lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void PlayFavorite(const std::string& title) {
        QAction* item = FavoriteItem("Tones", title);
        ASSERT_NE(item, nullptr) << title;
        item->trigger();
        Advance(200);
    }
    // A key pressed on the window with nothing in it focused that wants keys for itself.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Focus is moved on each press, so a widget that an earlier step clicked or focused cannot
        // keep the key.
        Window().setFocus();
        QTest::keyClick(&Window(), key, modifiers);
        Advance(0);
    }
    MainWindow& Window() { return *Session().Window(); }
    TransportBar& Transport() { return Window().Transport(); }
    HostPlayer& Player() { return Session().Player(); }
    QString SequenceShown() {
        auto* label = Window().findChild<QLabel*>(QStringLiteral("sequenceIndicator"));
        // An empty result stands both for no label and for a hidden one. isVisibleTo asks about
        // the label within the window, whether or not the window itself is on screen.
        return label != nullptr && label->isVisibleTo(&Window()) ? label->text() : QString();
    }
};

TEST_F(PlaybackControlsTest, ArrowKeysSeekShortAndWithShiftLong) {
    StartWithClips();
    PlayFavorite("Low");
    Window().Seek(60000);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        DWORD expectedMs;
    };
    // The cases form a chain, each starting where the one before ended: 60000 + 5000 = 65000, back
    // to 60000, then 60000 + 30000 = 90000 and back again. Moving or removing one changes what the
    // next must expect.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 65000},
        {Qt::Key_Left, Qt::NoModifier, 60000},
        {Qt::Key_Right, Qt::ShiftModifier, 90000},
        {Qt::Key_Left, Qt::ShiftModifier, 60000},
    };
    for (const Case& c : cases) {
        Press(c.key, c.modifiers);
        EXPECT_NEAR(Player().GetPosition(), c.expectedMs, 100u) << c.key << " " << c.modifiers;
    }
    // Back from near the start goes to the start, not round to the end.
    Window().Seek(2000);
    // 2000 less 30000 lies below zero, and a DWORD cannot hold that: it would wrap round to a huge
    // position. The result expected is the start of the clip.
    Press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_LT(Player().GetPosition(), 100u);
}

TEST_F(PlaybackControlsTest, AClickOnTheSeekBarJumpsThereEvenWhenPaused) {
    StartWithClips();
    PlayFavorite("Middle");
    // Paused, the position does not run on, so what is read after the click comes from the click
    // alone.
    Window().PlayPause();
    ASSERT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_PAUSED));
    QSlider* seek = Transport().SeekSlider();
    ASSERT_TRUE(seek->isEnabled());
    // Three quarters of 120000 ms is 90000 ms. The tolerance of 6 percent is 7200 ms, so positions
    // from 82800 to 97200 pass.
    QTest::mouseClick(seek, Qt::LeftButton, Qt::NoModifier,
                      QPoint(seek->width() * 3 / 4, seek->height() / 2));
    Advance(0);
    // Three quarters of the groove, give or take the handle's width.
    EXPECT_NEAR(Player().GetPosition(), 90000.0, 120000.0 * 0.06);
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_PAUSED));
}

TEST_F(PlaybackControlsTest, UpDownChangeTheVolumeAndMOrTheSpeakerMutes) {
    StartWithClips();
    PlayFavorite("Low");
    // Gives the steps a known starting point. Each key changes the volume by 5: 50 + 5 = 55, then
    // twice down to 45.
    Transport().ShowVolume(50);
    Press(Qt::Key_Up);
    EXPECT_EQ(Session().Settings().Volume(), 55);
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    EXPECT_EQ(Session().Settings().Volume(), 45);
    EXPECT_EQ(Session().Simulated()->Volume(), 45);

    Press(Qt::Key_M);
    EXPECT_TRUE(Transport().IsMuted());
    // Muting silences the engine but leaves the stored volume alone; that is how unmuting below
    // can return to 45.
    EXPECT_EQ(Session().Simulated()->Volume(), 0);
    EXPECT_EQ(Session().Settings().Volume(), 45);  // the volume to come back to
    EXPECT_EQ(Transport().MuteButton()->toolTip(), "Unmute (M)");
    // The key muted and the button now unmutes, so both must work on one state. The tooltip names
    // what the next press will do, not the present state.
    QTest::mouseClick(Transport().MuteButton(), Qt::LeftButton);
    EXPECT_FALSE(Transport().IsMuted());
    EXPECT_EQ(Session().Simulated()->Volume(), 45);
    EXPECT_EQ(Transport().MuteButton()->toolTip(), "Mute (M)");
}

TEST_F(PlaybackControlsTest, KeysInThePanelsTreeMoveThroughTheTreeNotThePosition) {
    StartWithClips();
    PlayFavorite("Low");
    Window().Seek(60000);
    QWidget* tree = nullptr;
    // The tree is recognised by its Qt base class, as an item view that is visible. If there are
    // several, the last one found is used.
    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        if (widget->inherits("QAbstractItemView") && widget->isVisible()) {
            tree = widget;
        }
    }
    ASSERT_NE(tree, nullptr) << "the docked panel's tree";
    tree->setFocus();
    // The keys go straight to the tree and not through Press, which would first move the focus to
    // the window.
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    Advance(0);
    // Had the window taken the Right key, the position would be near 65000, far outside the
    // tolerance of 100 ms.
    EXPECT_NEAR(Player().GetPosition(), 60000u, 100u);
}

TEST_F(PlaybackControlsTest, ThePlayMenuCarriesEveryControlWithItsShortcut) {
    StartWithClips();
    QMenu* play = nullptr;
    // text() keeps the ampersand that marks the access key, so menus and entries are compared with
    // it in place.
    for (QAction* action : Window().menuBar()->actions()) {
        if (action->text() == "&Play") {
            play = action->menu();
        }
    }
    ASSERT_NE(play, nullptr);
    // The map is keyed by the entry's text, so the order in the menu does not matter, but a
    // missing, added or renamed entry or a changed shortcut makes the comparison fail.
    std::map<QString, QString> shortcuts;
    for (QAction* action : play->actions()) {
        if (!action->isSeparator()) {
            shortcuts[action->text()] = action->shortcut().toString();
        }
    }
    const std::map<QString, QString> expected = {
        {"&Play/Pause", "Space"},
        {"Start &Over", "Home"},
        {"&Stop", "."},
        {"&Forward 5 s", "Right"},
        {"&Back 5 s", "Left"},
        {"Forward &30 s", "Shift+Right"},
        {"Back 3&0 s", "Shift+Left"},
        {"Volume &Up", "Up"},
        {"Volume &Down", "Down"},
        {"&Mute", "M"},
        {"&Next Favorite", "N"},
        {"P&revious Favorite", "P"},
    };
    EXPECT_EQ(shortcuts, expected);
}

TEST_F(PlaybackControlsTest, NextAndPreviousFavoriteStepThroughTheFolder) {
    StartWithClips();
    PlayFavorite("Middle");
    EXPECT_EQ(Window().windowTitle(), "Middle — favplayer");
    Press(Qt::Key_N);
    Advance(200);
    EXPECT_EQ(Window().windowTitle(), "High — favplayer");
    // High is the last favorite of its folder, so the action for the next one has to be disabled
    // there; the same holds below for Low and the previous one.
    EXPECT_FALSE(Window().NextFavoriteAction()->isEnabled());
    // Two steps back from High go by way of Middle to Low. The second press follows without any
    // playing time in between, so it has to count from the favorite just chosen.
    Press(Qt::Key_P);
    Press(Qt::Key_P);
    Advance(200);
    EXPECT_EQ(Window().windowTitle(), "Low — favplayer");
    EXPECT_FALSE(Window().PreviousFavoriteAction()->isEnabled());
}

TEST_F(PlaybackControlsTest, PlayAllShowsWhereItIsSkipsOnNextAndEndsOnStop) {
    StartWithClips();
    Session().Manager()->PlayFolder("Tones", 1);
    Advance(200);
    // The title is kept and not compared with a fixed name, so the test does not depend on which
    // favorite the sequence begins with.
    const QString first = Window().windowTitle();
    EXPECT_EQ(SequenceShown(), "Playing favorites in Tones: 1 of 3");
    // While a sequence runs, the key that otherwise steps through the folder moves the sequence
    // on, which the count shows by going from 1 to 2.
    Press(Qt::Key_N);
    Advance(200);
    EXPECT_EQ(SequenceShown(), "Playing favorites in Tones: 2 of 3");
    EXPECT_NE(Window().windowTitle(), first);
    // The period is the shortcut for Stop. It has to end the sequence along with the clip, so the
    // label goes away as well.
    Press(Qt::Key_Period);
    Advance(200);
    EXPECT_EQ(SequenceShown(), QString());
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_STOPPED));
    // Nothing moves on to a next favorite after the stop.
    Advance(5000);
    EXPECT_EQ(Player().GetState(), static_cast<DWORD>(HOST_PLAYER_STOPPED));
}

TEST_F(PlaybackControlsTest, ScanSaysItIsScanning) {
    StartWithClips();
    // The second argument chooses the kind of sequence: 0 scans the folder, where 1 in the test
    // above plays it.
    Session().Manager()->PlayFolder("Tones", 0);
    Advance(200);
    EXPECT_EQ(SequenceShown(), "Scanning favorites in Tones: 1 of 3");
}

}  // namespace

namespace {

// The text of the node the panel's tree has as current.
QString PanelSelection(MainWindow& window) {
    // Takes the first visible item view of the window, so it finds the panel's tree only while the
    // panel is shown in the window.
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (view->isVisible()) {
            return view->currentIndex().data().toString();
        }
    }
    // Not a title any favorite here has, so a missing tree fails the comparison with a readable
    // text.
    return QStringLiteral("(no tree)");
}

TEST_F(PlaybackControlsTest, ThePanelsSelectionFollowsTheFavoriteThatPlays) {
    StartWithClips();
    PlayFavorite("Middle");
    EXPECT_EQ(PanelSelection(Window()), "Middle");
    Press(Qt::Key_N);
    Advance(200);
    EXPECT_EQ(PanelSelection(Window()), "High");
    Session().Manager()->PlayFolder("Tones", 1);
    Advance(200);
    const QString first = PanelSelection(Window());
    Press(Qt::Key_N);
    Advance(200);
    EXPECT_NE(PanelSelection(Window()), first);
    // The title is the favorite's name followed by the program's, so the selected node's text must
    // be its beginning, whichever favorite the sequence has reached.
    EXPECT_TRUE(Window().windowTitle().startsWith(PanelSelection(Window())));
}

}  // namespace
