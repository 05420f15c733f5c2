/*
 * Joins the user's commands to the player and shows the player's state back in the window. Menu
 * actions, transport bar callbacks and drops end in the command methods, which drive the shared
 * HostPlayer, the playlist or the favorites' sequencer. The player answers through the observer
 * methods; OnPlayerChanged refreshes the bar, the captions and the status bar and tells the resume
 * store of openings and stops. The collaborators come in as pointers, and manager, playback and
 * resume may be null. Restore is the counterpart of SavePlacement, and the destructor unhooks each
 * callback before the window goes.
 */
#include "ui/MainWindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/FavoritePlayback.h"
#include "engine/MediaSource.h"
#include "mjgui/FileDialog.h"
#include "mjgui/HostBridge.h"
#include "resume/ClipResume.h"
#include "settings/PlayerSettings.h"
#include "ui/FavoritesMenu.h"
#include "ui/PanelHost.h"
#include "ui/PlaylistPlayback.h"
#include "ui/PreferencesDialog.h"
#include "ui/QuickFind.h"
#include "ui/TransportBar.h"
#include "ui/VideoArea.h"

namespace {

// The size Restore falls back to when the stored geometry is empty or lies off the screens.
constexpr int kDefaultWidth = 860;
constexpr int kDefaultHeight = 520;

constexpr int kShortSeekMs = 5000;
constexpr int kLongSeekMs = 30000;
constexpr int kVolumeStep = 5;

// Whether a key that the Play menu takes as a shortcut belongs to the widget with the focus
// instead: arrows and letters move through lists and trees and edit text.
bool FocusWidgetWantsKey(const QKeyEvent& key) {
    // Only the key code counts, not the modifiers, so Shift+Right for the 30 s jump is held back
    // from the menu just as plain Right is. Keys outside this list return false at once, whatever
    // has the focus.
    switch (key.key()) {
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_M:
        case Qt::Key_N:
        case Qt::Key_P:
            break;
        default:
            return false;
    }
    // With no focused widget the pointer is null, each qobject_cast gives null too, and the key
    // stays a shortcut. N typed in a line edit gives true and is typed; N with the focus on a
    // plain widget gives false and steps to the next favorite.
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QAbstractItemView*>(focus) != nullptr ||
           qobject_cast<const QLineEdit*>(focus) != nullptr ||
           qobject_cast<const QTextEdit*>(focus) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(focus) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
           qobject_cast<const QComboBox*>(focus) != nullptr;
}

// Pairs of a label and its patterns, split by bars, with the patterns split by semicolons.
// Playlist types stand beside the media types because OpenLocation takes both.
const char kMediaFilter[] =
    "Media files|*.wav;*.mp3;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac;*.mp4;*.m4v;*.mkv;*.webm;"
    "*.ogv;*.avi;*.mov;*.qt;*.m3u;*.m3u8;*.pls;*.xspf|All files|*";

}  // namespace

// The order matters: the widgets and panel_ come first, then the menus that read them, then the
// hooks into playback and player. The closing OnPlayerChanged call fills the window from the
// player's present state and uses the transport bar, the video area, the indicators and
// favorites_, so it can run only when all of them exist.
MainWindow::MainWindow(const Parts& parts, std::function<void()> quit)
    : parts_(parts), quit_(std::move(quit)) {
    setWindowTitle(QStringLiteral("favplayer"));
    // dialogParent_ stands for this window wherever a CMJWindow is asked for, as in OpenFile and
    // the Favorites menu, so it is bound before BuildMenus hands it on.
    MJBindHostWidget(&dialogParent_, this);
    playlist_ = new PlaylistPlayback(parts_.player, this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setChildrenCollapsible(false);
    dockArea_ = new QWidget(splitter_);
    dockArea_->setObjectName(QStringLiteral("panelDock"));
    // The drop handler takes the front of the list, so it needs at least one location.
    video_ = new VideoArea(parts_.player->Backend().VideoView(), splitter_);
    // A drop plays what was dropped first.
    video_->onDropped = [this](const QStringList& locations) { OpenLocation(locations.front()); };
    splitter_->addWidget(dockArea_);
    splitter_->addWidget(video_);
    // Stretch 0 for the dock and 1 for the video: when the window grows, the video gets the extra
    // width and the panel keeps its own.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    dockArea_->hide();
    TransportBar::Actions actions;
    actions.openFile = [this] { OpenFile(); };
    actions.openUrl = [this] { OpenUrl(); };
    actions.playPause = [this] { PlayPause(); };
    actions.stop = [this] { StopPlayback(); };
    actions.seek = [this](DWORD positionMs) { Seek(positionMs); };
    // Unmuting comes first: should that run the mute action below, the player gets the old stored
    // volume for a moment and the next line replaces it. The new volume goes to the settings as
    // well, which is where unmuting and the next start read it.
    actions.volume = [this](int percent) {
        transport_->SetMuted(false);  // a new volume is meant to be heard
        parts_.player->SetVolume(percent);
        parts_.settings->SetVolume(percent);
        if (watch_.changed) {
            watch_.changed();
        }
    };
    // Muting leaves the stored volume alone, which is how unmuting finds it again: with 60 stored,
    // mute sets the player to 0 and unmute sets it back to 60.
    actions.mute = [this](bool muted) {
        parts_.player->SetVolume(muted ? 0 : parts_.settings->Volume());
        if (watch_.changed) {
            watch_.changed();
        }
    };
    // The volume action above uses transport_, which gets its value only here, once the bar's
    // constructor has returned.
    transport_ = new TransportBar(std::move(actions), central);
    column->addWidget(splitter_, 1);
    column->addWidget(transport_);
    setCentralWidget(central);

    scanIndicator_ = new QLabel(tr("Scanning"), this);
    scanIndicator_->hide();
    statusBar()->addPermanentWidget(scanIndicator_);
    sequenceIndicator_ = new QLabel(this);
    sequenceIndicator_->setObjectName(QStringLiteral("sequenceIndicator"));
    sequenceIndicator_->hide();
    statusBar()->addPermanentWidget(sequenceIndicator_);

    // Has to exist before BuildMenus, which ends in UpdatePanelActions and there asks panel_ for
    // its state.
    panel_ =
        std::make_unique<PanelHost>(dockArea_, parts_.manager, static_cast<IPlayer*>(parts_.player),
                                    parts_.preferences, parts_.playerSite);
    panel_->onPlacementChanged = [this] { UpdatePanelActions(); };
    BuildMenus();
    if (parts_.playback != nullptr) {
        // Hooked after BuildMenus because ShowSequence enables and disables the Next and Previous
        // actions made there.
        parts_.playback->onChanged = [this] { ShowSequence(); };
    }
    qApp->installEventFilter(this);
    parts_.player->SetObserver(this);
    OnPlayerChanged();
}

// The player and the playback are held by plain pointers and are not deleted here, so both must
// lose their way back to this window before its members go. The panel is closed in the body, while
// the dock area and the actions that ClosePanel updates are still alive.
MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    if (parts_.playback != nullptr) {
        parts_.playback->onChanged = nullptr;
    }
    parts_.player->SetObserver(nullptr);
    ClosePanel();
}

// Installed on the application, so it sees events for every widget. Qt sends ShortcutOverride to
// the focused widget before it tries shortcuts; accepting it makes the key arrive as an ordinary
// key press. The type is tested first because only then is the cast to QKeyEvent valid.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        FocusWidgetWantsKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();  // the key goes to the widget, not to the Play menu
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    openFile_ = file->addAction(tr("&Open File…"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                [this] { OpenFile(); });
    file->addAction(tr("Open &URL…"), QKeySequence(Qt::CTRL | Qt::Key_U), this,
                    [this] { OpenUrl(); });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { quit_(); });

    BuildEditMenu();
    BuildPlayMenu();

    QMenu* favorites = menuBar()->addMenu(tr("F&avorites"));
    favorites_ = new FavoritesMenu(favorites, this, parts_.manager, parts_.player, &dialogParent_);
    favorites_->WhenRestored([this](const QString& line) { statusBar()->showMessage(line); });
    favorites_->SetSettings(parts_.settings);
    favorites_->SetPlaylist(playlist_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    showPanel_ = view->addAction(tr("&Visual Favorites"));
    showPanel_->setCheckable(true);
    showPanel_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Listens to triggered, not toggled: triggered fires when the user picks the action but not on
    // setChecked, so the setChecked calls in UpdatePanelActions cannot come back here and move the
    // panel. The float action below relies on the same.
    connect(showPanel_, &QAction::triggered, this, [this](bool on) { panel_->SetShown(on); });
    floatPanel_ = view->addAction(tr("&Float Visual Favorites"));
    floatPanel_->setCheckable(true);
    connect(floatPanel_, &QAction::triggered, this, [this](bool on) { panel_->SetFloating(on); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About favplayer"), this, [this] { ShowAbout(); });
    UpdatePanelActions();
}

void MainWindow::BuildEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    find_ = edit->addAction(tr("&Find Favorite…"), QKeySequence(Qt::CTRL | Qt::Key_K), this,
                            [this] { FindFavorite(); });
    // Set once, since the manager pointer does not change during the window's life.
    find_->setEnabled(parts_.manager != nullptr);
    edit->addSeparator();
    preferences_ = edit->addAction(tr("&Preferences…"), this, [this] { ShowPreferences(); });
}

// The shortcuts without Ctrl share their keys with lists and text fields. A new one that such
// widgets also use needs its key added to FocusWidgetWantsKey, or the menu can take it while the
// user moves through a list.
void MainWindow::BuildPlayMenu() {
    QMenu* play = menuBar()->addMenu(tr("&Play"));
    playPause_ = play->addAction(tr("&Play/Pause"), QKeySequence(Qt::Key_Space), this,
                                 [this] { PlayPause(); });
    play->addAction(tr("&Stop"), QKeySequence(Qt::Key_Period), this, [this] { StopPlayback(); });
    play->addAction(tr("Start &Over"), QKeySequence(Qt::Key_Home), this, [this] { Seek(0); });
    play->addSeparator();
    play->addAction(tr("&Forward 5 s"), QKeySequence(Qt::Key_Right), this,
                    [this] { SeekBy(kShortSeekMs); });
    play->addAction(tr("&Back 5 s"), QKeySequence(Qt::Key_Left), this,
                    [this] { SeekBy(-kShortSeekMs); });
    play->addAction(tr("Forward &30 s"), QKeySequence(Qt::SHIFT | Qt::Key_Right), this,
                    [this] { SeekBy(kLongSeekMs); });
    play->addAction(tr("Back 3&0 s"), QKeySequence(Qt::SHIFT | Qt::Key_Left), this,
                    [this] { SeekBy(-kLongSeekMs); });
    play->addSeparator();
    play->addAction(tr("Volume &Up"), QKeySequence(Qt::Key_Up), this,
                    [this] { ChangeVolume(kVolumeStep); });
    play->addAction(tr("Volume &Down"), QKeySequence(Qt::Key_Down), this,
                    [this] { ChangeVolume(-kVolumeStep); });
    play->addAction(tr("&Mute"), QKeySequence(Qt::Key_M), this, [this] { ToggleMute(); });
    play->addSeparator();
    nextFavorite_ = play->addAction(tr("&Next Favorite"), QKeySequence(Qt::Key_N), this,
                                    [this] { NextFavorite(); });
    previousFavorite_ = play->addAction(tr("P&revious Favorite"), QKeySequence(Qt::Key_P), this,
                                        [this] { PreviousFavorite(); });
}

// The panel holds the truth and the two actions only mirror it, so call this after whatever opens,
// closes, shows or floats the panel. While the panel is hidden, the float action is both disabled
// and unchecked, even if the panel would float when shown.
void MainWindow::UpdatePanelActions() {
    const bool open = panel_->IsOpen();
    showPanel_->setEnabled(open);
    showPanel_->setChecked(open && panel_->IsShown());
    floatPanel_->setEnabled(open && panel_->IsShown());
    floatPanel_->setChecked(open && panel_->IsFloating());
}

void MainWindow::Restore() {
    const WindowPlacement window = parts_.settings->Window();
    QRect geometry = window.geometry;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // An empty rectangle means no usable placement. One that touches no part of the virtual
    // desktop, such as a window left on a monitor since unplugged, would open out of reach, so
    // both cases get the default size, centered on the primary screen.
    if (geometry.isEmpty() ||
        (screen != nullptr && !screen->virtualGeometry().intersects(geometry))) {
        geometry = QRect(0, 0, kDefaultWidth, kDefaultHeight);
        if (screen != nullptr) {
            geometry.moveCenter(screen->availableGeometry().center());
        }
    }
    // The normal geometry is set before maximizing, so that leaving the maximized state has a size
    // to return to.
    setGeometry(geometry);
    if (window.maximized) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    const int volume = parts_.settings->Volume();
    transport_->ShowVolume(volume);
    parts_.player->SetVolume(volume);

    const PanelPlacement placement = parts_.settings->Panel();
    if (panel_->Open(placement)) {
        const int width =
            placement.dockedWidth > 0 ? placement.dockedWidth : panel_->DefaultSize().width();
        // With a window 860 wide and a panel of 300 the sizes are 300 and 560. A panel wider than
        // the window would make the second negative, so it is held at 1 or more.
        splitter_->setSizes({width, std::max(geometry.width() - width, 1)});
    }
    UpdatePanelActions();
}

void MainWindow::SavePlacement() {
    WindowPlacement window;
    window.maximized = isMaximized();
    // A maximized window's own geometry is the whole screen. The normal geometry is stored
    // instead, so the next start can both maximize and later shrink back.
    window.geometry = window.maximized ? normalGeometry() : geometry();
    parts_.settings->SetWindow(window);
    if (panel_->IsOpen()) {
        PanelPlacement placement = panel_->Placement();
        // A dock area out of sight has no width worth keeping, so the stored one is carried over;
        // otherwise hiding or floating the panel would lose the width the user gave it.
        if (!dockArea_->isVisible()) {
            placement.dockedWidth = parts_.settings->Panel().dockedWidth;  // not shown now
        }
        parts_.settings->SetPanel(placement);
    }
    parts_.settings->Save();
}

// Runs as part of quitting and again from the destructor, so it has to stand being called on a
// panel that is already closed.
void MainWindow::ClosePanel() {
    if (panel_) {
        panel_->Close();
        UpdatePanelActions();
    }
}

void MainWindow::OpenFile() {
    CMJOpenFileDialog dialog(&dialogParent_, MJFD_OPEN);
    dialog.SetTitle(MJTextToAnsi(tr("Open File")).c_str());
    dialog.SetFilter(kMediaFilter);
    dialog.SetInitialDirectory(MJTextToAnsi(parts_.settings->OpenFolder()).c_str());
    if (dialog.DoModal() == 1) {
        const QString path = MJTextFromAnsi(dialog.GetPathName());
        // Remembered before the file is opened, so the next dialog starts in this folder whether
        // or not the file plays.
        parts_.settings->SetOpenFolder(QFileInfo(path).absolutePath());
        OpenLocation(path);
    }
}

void MainWindow::OpenUrl() {
    bool ok = false;
    const QString url = QInputDialog::getText(
        this, tr("Open URL"), tr("Address (http, https, rtsp or file) or a file's path:"),
        QLineEdit::Normal, QString(), &ok);
    if (ok && !url.trimmed().isEmpty()) {
        OpenLocation(url.trimmed());
    }
}

// The one way in for files, URLs and drops. The old message is cleared first, so an error about
// the last location does not seem to speak of this one. A playlist goes to PlaylistPlayback, which
// reports its own failure; anything else goes straight to the player.
void MainWindow::OpenLocation(const QString& location) {
    statusBar()->clearMessage();
    if (PlaylistPlayback::IsPlaylist(location)) {
        QString error;
        if (!playlist_->Play(location, &error)) {
            statusBar()->showMessage(error);
        }
        return;
    }
    // Comes before Open because OnPlayerChanged passes the player's changes to the playlist first,
    // and an earlier list must not take this clip for one of its own.
    playlist_->Forget();
    if (parts_.player->Open(MJTextToAnsi(location).c_str()) == S_OK) {
        parts_.player->Play();
    }
}

void MainWindow::PlayPause() {
    parts_.player->PlayOrPause();
}

void MainWindow::StopPlayback() {
    // Stop ends Play All or Scan too, rather than letting it move on to the next favorite.
    if (parts_.playback != nullptr) {
        parts_.playback->StopSequence();
    }
    parts_.player->Stop();
}

void MainWindow::SeekBy(int deltaMs) {
    HostPlayer& player = *parts_.player;
    if (player.HasClip() == FALSE || player.HasLength() == FALSE) {
        return;
    }
    // Worked out in a signed 64-bit type, since DWORD is unsigned and would wrap below zero. From
    // 3000 ms, back 5 s gives -2000 and is clamped to 0; from 58000 ms in a 60000 ms clip, forward
    // 5 s gives 63000 and is clamped to 60000. Without a known length there is no upper end, hence
    // the return above.
    const long long target = static_cast<long long>(player.GetPosition()) + deltaMs;
    Seek(static_cast<DWORD>(std::clamp<long long>(target, 0, player.LengthMs())));
}

// Gives the last position and then the stop, the same pair that OnPlayerPosition and
// OnPlayerChanged give while the window runs. A player already stopped is left out, because its
// stop has been reported.
void MainWindow::KeepResumePlace() {
    HostPlayer& player = *parts_.player;
    if (parts_.resume != nullptr && player.HasClip() != FALSE &&
        player.GetState() != HOST_PLAYER_STOPPED) {
        parts_.resume->At(player.GetPosition(), player.LengthMs());
        parts_.resume->Stopped();
    }
}

// Needs parts_.resume, which OnPlayerChanged checks before the call. It also has to run after
// OnClipOpening, so that HasFavorite and HasOwnStart speak of the clip now opening and not of the
// one before.
void MainWindow::ResumeOpeningClip() {
    HostPlayer& player = *parts_.player;
    // A clip is known by where it is, however its address was written.
    const MediaSource source =
        ResolveMediaUrl(player.Url(), MJTextToAnsi(parts_.settings->FavoritesDirectory()));
    const QString clip =
        source.kind == MediaSource::None ? QString() : MJTextFromAnsi(source.location.c_str());
    const FavoritePlayback* playback = parts_.playback;
    const bool ownStart = playback != nullptr && playback->HasFavorite() && playback->HasOwnStart();
    const bool sequence = playback != nullptr && playback->CurrentSequence().running;
    // ClipResume decides: it is told whether the favorite brings its own start and whether Play
    // All or Scan is running, and gives no value when the clip should start as usual. An address
    // that resolves to nothing is passed as an empty string.
    if (const std::optional<DWORD> place = parts_.resume->Opening(clip, ownStart, sequence)) {
        Seek(*place);
        statusBar()->showMessage(
            tr("Resumed at %1 - Home to start over").arg(TransportBar::TimeText(*place)));
    }
}

// Steps from the volume the bar shows, not the player's, which the mute action sets to 0. At 98 a
// step of 5 gives 103, clamped to 100.
void MainWindow::ChangeVolume(int deltaPercent) {
    transport_->ShowVolume(std::clamp(transport_->VolumeShown() + deltaPercent, 0, 100));
}

void MainWindow::ToggleMute() {
    transport_->SetMuted(!transport_->IsMuted());
}

void MainWindow::FindFavorite() {
    IFavoritesManager* manager = parts_.manager;
    if (manager == nullptr) {
        return;
    }
    QuickFind::Actions actions;
    // The index keeps plain pointers taken when the box opens, and events still run while it is
    // up. Both actions therefore ask the manager whether the favorite still exists before using
    // it.
    actions.play = [manager](Favorite* favorite) {
        if (manager->IsFavorite(favorite)) {
            manager->PlayFavorite(favorite, 0);
        }
    };
    actions.reveal = [this, manager](Favorite* favorite) {
        if (manager->IsFavorite(favorite)) {
            panel_->ShowFavorite(favorite);
            UpdatePanelActions();
        }
    };
    QuickFind find(this, FavoriteIndex::FromManager(manager), std::move(actions));
    find.exec();
}

void MainWindow::ShowPreferences() {
    PlayerSettings& settings = *parts_.settings;
    PreferencesDialog::Values values;
    std::string scan;
    settings.ReadPreference(PREF_SCAN_SECONDS, &scan);
    // Text that is missing or not a number becomes 0 here, and the dialog starts with that.
    values.scanSeconds = QString::fromStdString(scan).toInt();
    values.resume = settings.ResumeEnabled();
    values.favoritesDirectory = settings.FavoritesDirectory();
    PreferencesDialog dialog(this, values);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const PreferencesDialog::Values chosen = dialog.Chosen();
    // The sequencer reads the scan time as each scan starts, the player the rest at once.
    settings.WritePreference(PREF_SCAN_SECONDS, std::to_string(chosen.scanSeconds));
    settings.SetResumeEnabled(chosen.resume);
    if (parts_.resume != nullptr) {
        parts_.resume->SetEnabled(chosen.resume);
    }
    // An unchanged folder is skipped, as ChangeFavoritesDirectory would find the present favorites
    // file there and announce a change for the next start.
    if (chosen.favoritesDirectory != values.favoritesDirectory) {
        ChangeFavoritesDirectory(chosen.favoritesDirectory);
    }
    // Saved last, so the file gets the folder preference as ChangeFavoritesDirectory left it,
    // whether kept or taken back. A failure here replaces the message that method may have shown.
    if (!settings.Save()) {
        statusBar()->showMessage(tr("The preferences cannot be saved to %1")
                                     .arg(QDir::toNativeSeparators(settings.FilePath())));
    }
}

// Three outcomes: a folder that already has favorites is only noted for the next start, a folder
// without them gets the present ones saved into it, and a failed save puts the old folder back.
// The file name is appended directly, so directory must end with a separator: "music/" gives
// "music/Favorites.pre".
void MainWindow::ChangeFavoritesDirectory(const QString& directory) {
    PlayerSettings& settings = *parts_.settings;
    // Read before the preference is overwritten, as the way back if the save fails.
    const QString before = settings.FavoritesDirectory();
    const QString file = directory + QStringLiteral("Favorites.pre");
    // Must be asked before Save, which creates this very file; afterwards a folder that had its
    // own favorites could not be told from one that had none.
    const bool hasFavorites = QFileInfo::exists(file);
    settings.WritePreference(PREF_FAVORITES_FILE, MJTextToAnsi(directory));
    if (hasFavorites || parts_.manager == nullptr) {
        // The store holds this folder's favorites; the other folder's are read at the next
        // start rather than mixed into them.
        statusBar()->showMessage(tr("Favorites from %1 are used from the next start")
                                     .arg(QDir::toNativeSeparators(directory)));
        return;
    }
    // The manager saves where the preference says, so it is written first and taken back if
    // the favorites cannot be saved there: a folder without them must not become theirs.
    parts_.manager->SetDirectory(MJTextToAnsi(directory).c_str());
    // Save returns nonzero on success. The file is looked for as well, so the new folder is kept
    // only when the favorites are really there.
    if (parts_.manager->Save() != 0 && QFileInfo::exists(file)) {
        statusBar()->showMessage(
            tr("Favorites are now kept in %1").arg(QDir::toNativeSeparators(directory)));
        return;
    }
    settings.WritePreference(PREF_FAVORITES_FILE, MJTextToAnsi(before));
    parts_.manager->SetDirectory(MJTextToAnsi(before).c_str());
    statusBar()->showMessage(
        tr("Cannot save the favorites in %1").arg(QDir::toNativeSeparators(directory)));
}

// Tests CanGoNext itself rather than trusting the disabled menu action, since the method is public
// and can be called without it.
void MainWindow::NextFavorite() {
    if (parts_.playback != nullptr && parts_.playback->CanGoNext()) {
        parts_.playback->Next();
    }
}

void MainWindow::PreviousFavorite() {
    if (parts_.playback != nullptr && parts_.playback->CanGoPrevious()) {
        parts_.playback->Previous();
    }
}

// For the second of seven favorites in a folder Jazz this gives "Playing favorites in Jazz: 2 of
// 7". Empty text means that nothing runs, and ShowSequence hides the label by it.
QString MainWindow::SequenceText() const {
    if (parts_.playback == nullptr || !parts_.playback->CurrentSequence().running) {
        return QString();
    }
    const FavoritePlayback::Sequence& sequence = parts_.playback->CurrentSequence();
    const QString folder = MJTextFromAnsi(parts_.playback->Folder().c_str());
    return (sequence.scanning ? tr("Scanning favorites in %1: %2 of %3")
                              : tr("Playing favorites in %1: %2 of %3"))
        .arg(folder)
        .arg(sequence.position)
        .arg(sequence.count);
}

// Called by the playback on each change of its sequence. It also tells the watch, because a step
// through the favorites can change what is shown of playback.
void MainWindow::ShowSequence() {
    const QString text = SequenceText();
    sequenceIndicator_->setText(text);
    sequenceIndicator_->setVisible(!text.isEmpty());
    const bool hasPlayback = parts_.playback != nullptr;
    nextFavorite_->setEnabled(hasPlayback && parts_.playback->CanGoNext());
    previousFavorite_->setEnabled(hasPlayback && parts_.playback->CanGoPrevious());
    if (watch_.changed) {
        watch_.changed();
    }
}

// The transport bar, the Play menu and resuming all seek through here, so the watch hears of them
// in one place, and only when the player accepted the position.
void MainWindow::Seek(DWORD positionMs) {
    if (parts_.player->Seek(positionMs) == S_OK && watch_.seeked) {
        watch_.seeked(positionMs);
    }
}

void MainWindow::ShowAbout() {
    // The text is rich text, so the folder is escaped; a name such as "R&D <old>" would otherwise
    // be read partly as markup.
    QMessageBox::about(
        this, tr("About favplayer"),
        tr("<b>favplayer</b><p>A small media player that keeps your favorite clips and "
           "streams in folders, with the Favorites plug-in.</p><p>Favorites live in %1</p>")
            .arg(parts_.settings->FavoritesDirectory().toHtmlEscaped()));
}

// Only the passing message counts; the scan and sequence labels are permanent widgets and are not
// part of it.
QString MainWindow::StatusText() const {
    return statusBar()->currentMessage();
}

// Until it is updated, shownState_ holds the state of the last call, and comparing it with the new
// one turns repeated reports into single events. The playlist has its turn first, so the state
// read afterwards includes whatever it did to the player.
void MainWindow::OnPlayerChanged() {
    if (playlist_ != nullptr) {
        playlist_->OnPlayerChanged();
    }
    HostPlayer& player = *parts_.player;
    const DWORD state = player.GetState();
    // Fires on the change to stopped only, so further reports while stopped do not tell ClipResume
    // again.
    if (state == HOST_PLAYER_STOPPED && shownState_ != HOST_PLAYER_STOPPED &&
        parts_.resume != nullptr) {
        parts_.resume->Stopped();
    }
    if (state == HOST_PLAYER_OPENING && shownState_ != HOST_PLAYER_OPENING) {
        // Stored before the calls below, because resuming seeks and the player may report that by
        // calling this method again. The inner call then finds the opening already noted and does
        // not start it a second time.
        shownState_ = state;
        if (parts_.playback != nullptr) {
            parts_.playback->OnClipOpening();  // another clip: a favorite, or none
        }
        if (parts_.resume != nullptr) {
            ResumeOpeningClip();
        }
    }
    shownState_ = state;
    const bool hasClip = player.HasClip() != FALSE;
    transport_->ShowState(state == HOST_PLAYER_PLAYING, hasClip, player.HasLength() != FALSE);
    transport_->ShowTime(player.GetPosition(), player.LengthMs());
    // The caption names the favorite that plays, else what the media or its name says.
    const bool favorite = parts_.playback != nullptr && parts_.playback->HasFavorite();
    const QString title = !hasClip   ? QString()
                          : favorite ? MJTextFromAnsi(parts_.playback->Title().c_str())
                                     : MJTextFromAnsi(player.DisplayTitle().c_str());
    QString detail;
    if (hasClip) {
        detail = state == HOST_PLAYER_OPENING   ? tr("Opening…")
                 : state == HOST_PLAYER_PLAYING ? tr("Playing")
                 : state == HOST_PLAYER_PAUSED  ? tr("Paused")
                                                : tr("Stopped");
        if (player.IsLive() && state != HOST_PLAYER_OPENING) {
            detail += tr(" · live");
        }
    }
    // A stream that cannot play is said instead of "Playing", and once in the status bar.
    const QString problem = hasClip ? MJTextFromAnsi(player.MediaProblem().c_str()) : QString();
    if (!problem.isEmpty() && state != HOST_PLAYER_OPENING) {
        detail = problem;
    }
    // Compared with the last problem, so a report repeated on every change does not keep
    // overwriting newer messages. A clip without a problem resets it to empty, and the same text
    // is then shown again if it returns later.
    if (problem != shownProblem_) {
        shownProblem_ = problem;
        if (!problem.isEmpty()) {
            statusBar()->showMessage(problem);
        }
    }
    video_->ShowClip(title, detail, hasClip && player.Backend().HasVideo());
    setWindowTitle(title.isEmpty() ? QStringLiteral("favplayer")
                                   : title + QStringLiteral(" — favplayer"));
    scanIndicator_->setVisible(player.IsScanSwitchOn());
    // The Favorites menu's commands depend on what the player holds, so they are refreshed with
    // each change.
    favorites_->UpdateCommands();
    if (watch_.changed) {
        watch_.changed();
    }
}

void MainWindow::OnPlayerPosition(DWORD positionMs) {
    if (playlist_ != nullptr) {
        playlist_->OnPlayerPosition(positionMs);
    }
    transport_->ShowTime(positionMs, parts_.player->LengthMs());
    // Positions are passed on only while the player is not stopped, so one that arrives after the
    // stop cannot replace the place already kept.
    if (parts_.resume != nullptr && parts_.player->GetState() != HOST_PLAYER_STOPPED) {
        parts_.resume->At(positionMs, parts_.player->LengthMs());
    }
}

void MainWindow::OnPlayerError(const std::string& text, bool handled) {
    QString message = MJTextFromAnsi(text.c_str());
    // Marks an error that playback has already got past, so the user need not act on it.
    if (handled) {
        message += tr(" (skipped)");
    }
    statusBar()->showMessage(message);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Quitting saves the placement and releases everything; the window goes after that.
    event->ignore();
    quit_();
}
