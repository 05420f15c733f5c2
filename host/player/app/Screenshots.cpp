/*
 * Runs a whole player session on a temporary directory, fills it with sample favorites, then
 * brings up one window, menu or dialog after another and saves each as a PNG. RenderScreenshots
 * drives the steps, and a shared Pictures object collects the paths written and the first error,
 * so a picture that fails does not stop the others. Plug-in dialogs are answered by automation
 * that is armed before the command opening them. The order matters: the dialogs use the favorites
 * filled in first and the clip left paused by the main window's picture.
 */
#include "app/Screenshots.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <functional>

#include "app/PlayerSession.h"
#include "engine/HostPlayer.h"
#include "favorites/SharedString.h"
#include "mjgui/Automation.h"
#include "mjgui/Button.h"
#include "mjgui/HostBridge.h"
#include "mjgui/MessageBox.h"
#include "sync/RestoreDialog.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"
#include "ui/PanelHost.h"
#include "ui/PreferencesDialog.h"
#include "ui/QuickFind.h"

namespace {

// The plug-in's dialog templates (container 34) and controls used here.
constexpr DWORD kPluginContainer = 34;
// The container number fills the high 16 bits and the template's own number the low ones: 34 << 16
// is 2228224, so this identifier is 2228329.
constexpr DWORD kOrganizeTemplate = kPluginContainer << 16 | 105;
constexpr DWORD kEditTemplate = kPluginContainer << 16 | 108;
constexpr DWORD kAddTemplate = kPluginContainer << 16 | 125;
constexpr DWORD kFolderNameTemplate = kPluginContainer << 16 | 132;
constexpr UINT kOrganizeFolderList = 1003;
constexpr UINT kOrganizeFavoriteList = 1006;
constexpr UINT kFolderNameBox = 1010;
constexpr UINT kOptionsButton = 5202;

constexpr int kWindowWidth = 860;
constexpr int kWindowHeight = 520;
constexpr int kPlaybackWaitMs = 10000;

// Lets the message loop run until done() holds or the time is up.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested between slices of about 20 ms, so one that already holds returns
    // without running the loop, and the time limit can be overrun by roughly one slice.
    while (!done() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Tested once more, so a condition that became true during the last slice still counts as met.
    return done();
}

// The condition never holds, so the loop runs for the full 100 ms. That gives posted layout and
// paint events time to be delivered before a picture is taken.
void Settle() {
    RunUntil([] { return false; }, 100);
}

// Names the picture files and keeps the outcome of all of them. The status turns to 1 at the first
// failure, while the paths of pictures that did succeed stay in the output.
class Pictures {
public:
    explicit Pictures(const QString& directory) : directory_(directory) {}

    // The name "main-window" becomes favplayer-main-window.png, as an absolute path even when the
    // directory was given as a relative one.
    QString PathOf(const char* name) const {
        return directory_.absoluteFilePath(QStringLiteral("favplayer-%1.png").arg(name));
    }
    // Records whether the picture was written.
    void Written(const QString& path, bool ok) {
        // A reported success is not enough, the file must also exist. Only the first failure's
        // message is kept.
        if (ok && QFileInfo(path).isFile()) {
            result_.out += path + QLatin1Char('\n');
        } else if (result_.error.isEmpty()) {
            result_.status = 1;
            result_.error = QStringLiteral("cannot write %1").arg(path);
        }
    }
    // A null widget, such as a floating frame that never appeared, is recorded as a picture not
    // written.
    void Grab(QWidget* widget, const char* name) {
        const QString path = PathOf(name);
        Written(path, widget != nullptr && widget->grab().toImage().save(path));
    }
    // Runs a command of the manager whose dialog is pictured, filled in by fill, and then
    // cancelled.
    void Dialog(DWORD templateId, const char* name, const std::function<void(MJAutoDialog&)>& fill,
                const std::function<void()>& command) {
        const QString path = PathOf(name);
        bool ok = false;
        // Armed before the command, because the dialog is expected to come and go inside that
        // call. The callback refers to locals of this function, so it must not outlive it.
        MJAutomationOnNextDialog(
            [&](MJAutoDialog& dialog) {
                if (fill) {
                    fill(dialog);
                }
                // Lets the dialog handle what fill changed before it is drawn.
                dialog.ProcessEvents();
                ok = dialog.Screenshot(MJTextToAnsi(path).c_str()) != FALSE;
                // Cancelling closes the dialog without carrying out the command, so the favorites
                // stay as they are for the pictures that follow.
                dialog.Click(IDCANCEL);
            },
            templateId);
        command();
        // An answer left waiting could be taken by a later dialog with the same template, as
        // new-folder and rename-folder share one, and would then use locals that are gone.
        if (MJAutomationPendingAnswers() > 0) {
            MJAutomationReset();  // the dialog never came
        }
        Written(path, ok);
    }
    CommandResult Result() const { return result_; }

private:
    QDir directory_;
    CommandResult result_;
};

// Favorites for the pictures: the demo's tone clips and some streams.
bool FillFavorites(IFavoritesManager* manager, const QString& media, QString* error) {
    FavoritesCommands commands(manager, nullptr);
    Command demo;
    demo.kind = Command::Kind::Demo;
    demo.directory = media;
    CommandResult result = commands.Run(demo);
    struct Stream {
        const char* title;
        const char* folder;
        const char* url;
    };
    constexpr Stream kStreams[] = {
        {"Morning Briefing", "News", "https://radio.example/news/morning.ogg"},
        {"World Report", "News", "https://radio.example/news/world.ogg"},
        {"Jazz FM", "Radio", "http://radio.example/jazz"},
        {"Blues & Soul", "Radio", "http://radio.example/blues"},
    };
    // Stops at the first command that fails, the demo included, so result still holds that
    // command's status and message at the end.
    for (const Stream& stream : kStreams) {
        if (result.status != 0) {
            break;
        }
        Command add;
        add.kind = Command::Kind::Add;
        add.title = QLatin1String(stream.title);
        add.folder = QLatin1String(stream.folder);
        add.hasFolder = true;
        add.url = QLatin1String(stream.url);
        result = commands.Run(add);
    }
    manager->SetCurrentFolder("Demo");
    *error = result.error;
    return result.status == 0;
}

// The first favorite of folder whose title holds part.
Favorite* FindFavorite(IFavoritesManager* manager, const char* folder, const char* part) {
    // Walks the folder by position until the position is null or the manager has no further
    // favorite. The match is case-sensitive: "Jazz" in "Radio" finds "Jazz FM". Null means no
    // title matched.
    ListPosition position = manager->GetFirstPosition();
    SharedString title;
    Favorite* favorite = nullptr;
    while (position != nullptr && manager->GetNextFavorite(&position, folder, &title, &favorite)) {
        if (std::strstr(title.Text(), part) != nullptr) {
            return favorite;
        }
    }
    return nullptr;
}

void PictureWindowAndMenus(PlayerSession& session, Pictures& pictures) {
    MainWindow* window = session.Window();
    IFavoritesManager* manager = session.Manager();
    window->resize(kWindowWidth, kWindowHeight);
    // The middle tone, played from its start position, held there.
    if (Favorite* middle = FindFavorite(manager, "Demo", "from")) {
        manager->PlayFavorite(middle, 0);
    }
    HostPlayer& player = session.Player();
    // The result is not looked at: if playback does not get that far within ten seconds, the
    // picture shows whatever state was reached.
    RunUntil(
        [&] { return player.GetState() == HOST_PLAYER_PLAYING && player.GetPosition() >= 3400; },
        kPlaybackWaitMs);
    // Paused before settling, so the position shown does not move on while the window repaints.
    player.Pause();
    Settle();
    pictures.Grab(window, "main-window");

    QMenu* menu = window->Favorites().Menu();
    window->Favorites().Rebuild();
    // popup returns at once, unlike exec, so the open menu can be grabbed from here and hidden
    // afterwards.
    menu->popup(window->mapToGlobal(QPoint(120, 20)));
    Settle();
    pictures.Grab(menu, "favorites-menu");
    menu->hide();

    MJAutoDialog site(window->Panel().SiteWindow());
    // Null when the control is missing or is no such button; optionsDrawn then stays false and the
    // picture is recorded as failed.
    auto* options = dynamic_cast<XMJButton*>(site.FindControl(kOptionsButton));
    const QString optionsPath = pictures.PathOf("options-menu");
    bool optionsDrawn = false;
    if (options != nullptr) {
        MJAutomationOnNextMenu(0);  // the press opens the menu; it is drawn, not chosen from
        MJAutoMouse(options, MJMouseDown, 20, 10);
        MJAutoMouse(options, MJMouseUp, 20, 10);
        RECT rect{};
        options->GetRect(&rect);
        // The button's lower left corner, where the menu is to be drawn: a button 24 high gives
        // (0, 24), which is then converted to screen coordinates.
        POINT below{0, rect.bottom - rect.top};
        options->ClientToScreen(&below);
        // The menu is tested first, since there may be none to draw. It is rendered together with
        // the window instead of being grabbed as a widget.
        optionsDrawn =
            options->GetPopupMenu() != nullptr &&
            MJRenderWindowWithMenuToPng(window->DialogParent(), options->GetPopupMenu(), below.x,
                                        below.y, MJTextToAnsi(optionsPath).c_str());
    }
    pictures.Written(optionsPath, optionsDrawn);

    // The same action is triggered twice: once to float the panel for its picture, and again to
    // dock it, so that later pictures of the window include it.
    window->FloatPanelAction()->trigger();
    Settle();
    pictures.Grab(window->Panel().FloatingFrame(), "floating-panel");
    window->FloatPanelAction()->trigger();
    Settle();
}

void PictureDialogs(PlayerSession& session, Pictures& pictures) {
    IFavoritesManager* manager = session.Manager();
    CMJWindow* parent = session.Window()->DialogParent();
    pictures.Dialog(kAddTemplate, "add-favorite", nullptr, [&] {
        // Relies on the clip that PictureWindowAndMenus left paused in the player.
        manager->AddCurrentClip(parent, static_cast<IPlayer*>(&session.Player()), 1);
    });
    Favorite* favorite = FindFavorite(manager, "Radio", "Jazz");
    pictures.Dialog(kEditTemplate, "edit-favorite", nullptr,
                    [&] { manager->EditFavorite(parent, &favorite); });
    pictures.Dialog(
        kOrganizeTemplate, "organize-favorites",
        [](MJAutoDialog& dialog) {
            dialog.SelectEntry(kOrganizeFolderList, "Demo");
            // Selecting the folder changes what the favorites list holds, so that is handled
            // before an entry of the list is selected.
            dialog.ProcessEvents();
            dialog.SelectIndex(kOrganizeFavoriteList, 1);
        },
        [&] { manager->OrganizeFavorites(parent); });
    pictures.Dialog(
        kFolderNameTemplate, "new-folder",
        [](MJAutoDialog& dialog) { dialog.Type(kFolderNameBox, "Live Sets"); },
        [&] { manager->NewFolder(parent, nullptr); });
    SharedString newName;
    pictures.Dialog(kFolderNameTemplate, "rename-folder", nullptr,
                    [&] { manager->RenameFolder(parent, "News", &newName); });
    RestoreDialog restore(manager, session.Window());
    restore.show();
    // Selects the second row, and only when there is one; with fewer rows the dialog is pictured
    // as it opened.
    if (restore.List()->topLevelItemCount() > 1) {
        restore.List()->setCurrentItem(restore.List()->topLevelItem(1));
    }
    Settle();
    pictures.Grab(&restore, "restore-favorites");
    // Closes the dialog as Cancel would, so no backup is put back.
    restore.reject();
}

// Quick find with a few letters typed.
void PictureQuickFind(PlayerSession& session, Pictures& pictures) {
    // The index is built from the favorites as they are now. Default actions are enough, because
    // no result is chosen while the picture is taken.
    QuickFind find(session.Window(), FavoriteIndex::FromManager(session.Manager()),
                   QuickFind::Actions{});
    find.show();
    find.Box()->setText(QStringLiteral("o"));
    Settle();
    pictures.Grab(&find, "find-favorite");
}

// The preferences as they stand.
void PicturePreferences(PlayerSession& session, Pictures& pictures) {
    PreferencesDialog::Values values;
    // A fixed sample value; the other two values come from the session's settings. The dialog is
    // only shown, and nothing is read back from it.
    values.scanSeconds = 20;
    values.resume = session.Settings().ResumeEnabled();
    values.favoritesDirectory = session.Settings().FavoritesDirectory();
    PreferencesDialog dialog(session.Window(), values);
    dialog.show();
    Settle();
    pictures.Grab(&dialog, "preferences");
}

// Play All going through the demo folder, as the status bar tells of it.
void PicturePlayAll(PlayerSession& session, Pictures& pictures) {
    MainWindow* window = session.Window();
    session.Manager()->PlayFolder("Demo", 1);
    HostPlayer& player = session.Player();
    // Waits for both conditions, since playing alone does not mean that the status text about the
    // sequence is there yet.
    RunUntil(
        [&] {
            return player.GetState() == HOST_PLAYER_PLAYING && !window->SequenceText().isEmpty();
        },
        kPlaybackWaitMs);
    Settle();
    pictures.Grab(window, "play-all");
    // Ends the sequence, so the session does not go into its quit steps with clips still playing.
    window->StopPlayback();
    Settle();
}

}  // namespace

CommandResult RenderScreenshots(const QString& directory) {
    CommandResult result;
    // Declared before the session and therefore destroyed after it, so the settings and favorites
    // files exist for as long as the session does. mkpath also succeeds when the directory is
    // already there.
    QTemporaryDir scratch;
    if (!scratch.isValid() || !QDir().mkpath(directory)) {
        result.status = 1;
        result.error = QStringLiteral("cannot create the directory %1").arg(directory);
        return result;
    }
    PlayerOptions options;
    options.settingsFile = scratch.filePath(QStringLiteral("favplayer.conf"));
    options.favoritesDirectory = scratch.filePath(QStringLiteral("favorites"));
    options.stateDirectory = scratch.filePath(QStringLiteral("state"));
    PlayerSession session(options);
    // Start also succeeds when the plug-in did not load, so a null manager is checked as well. In
    // that case Error is empty and PluginProblem supplies the message.
    if (!session.Start() || session.Manager() == nullptr) {
        result.status = 1;
        result.error = session.Error().empty() ? QString::fromStdString(session.PluginProblem())
                                               : QString::fromStdString(session.Error());
        return result;
    }
    QString error;
    if (!FillFavorites(session.Manager(), scratch.filePath(QStringLiteral("media")), &error)) {
        result.status = 1;
        result.error = error;
        return result;
    }
    // Gives the window and panel time to take up the new favorites before the first picture.
    Settle();
    Pictures pictures(directory);
    PictureWindowAndMenus(session, pictures);
    PictureDialogs(session, pictures);
    PictureQuickFind(session, pictures);
    PicturePreferences(session, pictures);
    PicturePlayAll(session, pictures);
    session.Quit();
    return pictures.Result();
}
