#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "mjgui/FileDialog.h"
#include "mjgui/HostBridge.h"
#include "settings/PlayerSettings.h"
#include "ui/FavoritesMenu.h"
#include "ui/PanelHost.h"
#include "ui/PlaylistPlayback.h"
#include "ui/TransportBar.h"
#include "ui/VideoArea.h"

namespace {

constexpr int kDefaultWidth = 860;
constexpr int kDefaultHeight = 520;

const char kMediaFilter[] =
    "Media files|*.wav;*.mp3;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac;*.mp4;*.m4v;*.mkv;*.webm;"
    "*.ogv;*.avi;*.mov;*.qt;*.m3u;*.m3u8;*.pls;*.xspf|All files|*";

}  // namespace

MainWindow::MainWindow(const Parts& parts, std::function<void()> quit)
    : parts_(parts), quit_(std::move(quit)) {
    setWindowTitle(QStringLiteral("favplayer"));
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
    video_ = new VideoArea(parts_.player->Backend().VideoView(), splitter_);
    splitter_->addWidget(dockArea_);
    splitter_->addWidget(video_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    dockArea_->hide();
    transport_ = new TransportBar(
        TransportBar::Actions{[this] { OpenFile(); }, [this] { OpenUrl(); },
                              [this] { PlayPause(); }, [this] { StopPlayback(); },
                              [this](DWORD positionMs) { parts_.player->Seek(positionMs); },
                              [this](int percent) {
                                  parts_.player->SetVolume(percent);
                                  parts_.settings->SetVolume(percent);
                              }},
        central);
    column->addWidget(splitter_, 1);
    column->addWidget(transport_);
    setCentralWidget(central);

    scanIndicator_ = new QLabel(tr("Scanning"), this);
    scanIndicator_->hide();
    statusBar()->addPermanentWidget(scanIndicator_);

    panel_ =
        std::make_unique<PanelHost>(dockArea_, parts_.manager, static_cast<IPlayer*>(parts_.player),
                                    parts_.preferences, parts_.playerSite);
    panel_->onPlacementChanged = [this] { UpdatePanelActions(); };
    BuildMenus();
    parts_.player->SetObserver(this);
    OnPlayerChanged();
}

MainWindow::~MainWindow() {
    parts_.player->SetObserver(nullptr);
    ClosePanel();
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    openFile_ = file->addAction(tr("&Open File…"), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                                [this] { OpenFile(); });
    file->addAction(tr("Open &URL…"), QKeySequence(Qt::CTRL | Qt::Key_U), this,
                    [this] { OpenUrl(); });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, [this] { quit_(); });

    QMenu* play = menuBar()->addMenu(tr("&Play"));
    playPause_ = play->addAction(tr("&Play/Pause"), QKeySequence(Qt::Key_Space), this,
                                 [this] { PlayPause(); });
    play->addAction(tr("&Stop"), QKeySequence(Qt::Key_Period), this, [this] { StopPlayback(); });

    QMenu* favorites = menuBar()->addMenu(tr("F&avorites"));
    favorites_ = new FavoritesMenu(favorites, this, parts_.manager, parts_.player, &dialogParent_);
    favorites_->SetFavoritesFile(parts_.settings->FavoritesFile());
    favorites_->SetPlaylist(playlist_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    showPanel_ = view->addAction(tr("&Visual Favorites"));
    showPanel_->setCheckable(true);
    showPanel_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(showPanel_, &QAction::triggered, this, [this](bool on) { panel_->SetShown(on); });
    floatPanel_ = view->addAction(tr("&Float Visual Favorites"));
    floatPanel_->setCheckable(true);
    connect(floatPanel_, &QAction::triggered, this, [this](bool on) { panel_->SetFloating(on); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(tr("&About favplayer"), this, [this] { ShowAbout(); });
    UpdatePanelActions();
}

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
    if (geometry.isEmpty() ||
        (screen != nullptr && !screen->virtualGeometry().intersects(geometry))) {
        geometry = QRect(0, 0, kDefaultWidth, kDefaultHeight);
        if (screen != nullptr) {
            geometry.moveCenter(screen->availableGeometry().center());
        }
    }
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
        splitter_->setSizes({width, std::max(geometry.width() - width, 1)});
    }
    UpdatePanelActions();
}

void MainWindow::SavePlacement() {
    WindowPlacement window;
    window.maximized = isMaximized();
    window.geometry = window.maximized ? normalGeometry() : geometry();
    parts_.settings->SetWindow(window);
    if (panel_->IsOpen()) {
        PanelPlacement placement = panel_->Placement();
        if (!dockArea_->isVisible()) {
            placement.dockedWidth = parts_.settings->Panel().dockedWidth;  // not shown now
        }
        parts_.settings->SetPanel(placement);
    }
    parts_.settings->Save();
}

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
    if (dialog.DoModal() == 1) {
        OpenLocation(MJTextFromAnsi(dialog.GetPathName()));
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

void MainWindow::OpenLocation(const QString& location) {
    statusBar()->clearMessage();
    if (PlaylistPlayback::IsPlaylist(location)) {
        QString error;
        if (!playlist_->Play(location, &error)) {
            statusBar()->showMessage(error);
        }
        return;
    }
    playlist_->Forget();
    if (parts_.player->Open(MJTextToAnsi(location).c_str()) == S_OK) {
        parts_.player->Play();
    }
}

void MainWindow::PlayPause() {
    parts_.player->PlayOrPause();
}

void MainWindow::StopPlayback() {
    parts_.player->Stop();
}

void MainWindow::ShowAbout() {
    QMessageBox::about(
        this, tr("About favplayer"),
        tr("<b>favplayer</b><p>A small media player that keeps your favorite clips and "
           "streams in folders, with the Favorites plug-in.</p><p>Favorites live in %1</p>")
            .arg(parts_.settings->FavoritesDirectory().toHtmlEscaped()));
}

QString MainWindow::StatusText() const {
    return statusBar()->currentMessage();
}

void MainWindow::OnPlayerChanged() {
    if (playlist_ != nullptr) {
        playlist_->OnPlayerChanged();
    }
    HostPlayer& player = *parts_.player;
    const DWORD state = player.GetState();
    const bool hasClip = player.HasClip() != FALSE;
    transport_->ShowState(state == HOST_PLAYER_PLAYING, hasClip, player.HasLength() != FALSE);
    transport_->ShowTime(player.GetPosition(), player.LengthMs());
    const QString title = hasClip ? MJTextFromAnsi(player.DisplayTitle().c_str()) : QString();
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
    favorites_->UpdateCommands();
}

void MainWindow::OnPlayerPosition(DWORD positionMs) {
    if (playlist_ != nullptr) {
        playlist_->OnPlayerPosition(positionMs);
    }
    transport_->ShowTime(positionMs, parts_.player->LengthMs());
}

void MainWindow::OnPlayerError(const std::string& text, bool handled) {
    QString message = MJTextFromAnsi(text.c_str());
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
