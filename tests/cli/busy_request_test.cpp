// The running player is this test's own session, with its instance socket; favplayer started
// beside it hands its command over while Organize is open: a change is refused at once as
// busy, and never carried out later behind the user's back; a read is answered. A quit signal
// with Organize open quits the player as File > Quit does.
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "SessionFixture.h"
#include "app/InstanceRequests.h"
#include "instance/InstanceClaim.h"
#include "mjgui/Automation.h"
#include "mjgui/MessageBox.h"
#include "ui/FavoritesMenu.h"
#include "ui/MainWindow.h"

namespace {

using player_test::ReadFile;
using player_test::SessionTest;

constexpr DWORD kOrganizeDialog = (34u << 16) | 105;
const QString kBusy =
    QStringLiteral("favplayer: favplayer is busy: close its dialog and try again\n");

struct ChildRun {
    int status = -1;  // -1: it did not end in time
    QString out;
    QString err;
};

// Runs favplayer with arguments to its end while this process's message loop (that of an
// open dialog) goes on, so that the player here can answer it.
ChildRun RunBeside(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FAVPLAYER_ENGINE"), QStringLiteral("simulated"));
    process.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral(MJ_TEST_BIN_DIR "/favplayer"), arguments);
    loop.exec();
    ChildRun run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    return run;
}

class BusyRequestTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        MJAutomationReset();
        StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
        QDir().mkpath(QString::fromStdString(home_.Path("runtime")));
        claim_ = ClaimInstance(PrepareInstanceAddress(), {});
        ASSERT_EQ(claim_.outcome, InstanceClaim::Outcome::Instance) << claim_.warning.toStdString();
        requests_ = std::make_unique<InstanceRequests>(Session());
        claim_.server->SetHandler([this](const QStringList& arguments, InstanceServer::Done done) {
            requests_->Take(arguments, std::move(done));
        });
    }
    void TearDown() override {
        claim_.server.reset();
        requests_.reset();
        SessionTest::TearDown();
    }

    bool Saved(const char* text) const {
        return ReadFile(home_.FavoritesDirectory() + "Favorites.pre").find(text) !=
               std::string::npos;
    }

    InstanceClaim claim_;
    std::unique_ptr<InstanceRequests> requests_;
};

TEST_F(BusyRequestTest, AChangeHandedOverWhileOrganizeIsOpenFailsAtOnce) {
    ChildRun add;
    ChildRun play;
    ChildRun list;
    MJAutomationOnNextDialog(
        [&](MJAutoDialog& dialog) {
            add = RunBeside({QStringLiteral("--add"), QStringLiteral("Blues"),
                             QStringLiteral("http://blues"), QStringLiteral("--folder"),
                             QStringLiteral("Radio")});
            play = RunBeside({QStringLiteral("http://radio.example/live")});
            list = RunBeside({QStringLiteral("--list")});
            EXPECT_TRUE(dialog.Click(IDCANCEL));
        },
        kOrganizeDialog);
    Session().Window()->Favorites().OrganizeAction()->trigger();
    EXPECT_EQ(add.status, 1);
    EXPECT_EQ(add.out, QString());
    EXPECT_EQ(add.err, kBusy);
    EXPECT_EQ(play.status, 1);
    EXPECT_EQ(play.err, kBusy);
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_EQ(list.out, QStringLiteral("Radio\tJazz FM\thttp://radio.example/jazz\t\n"));

    // Nothing refused is carried out once the dialog has closed.
    Advance(1000);
    EXPECT_EQ(FavoriteItem("Radio", "Blues"), nullptr);
    EXPECT_FALSE(Saved("http://blues"));

    const ChildRun again =
        RunBeside({QStringLiteral("--add"), QStringLiteral("Blues"), QStringLiteral("http://blues"),
                   QStringLiteral("--folder"), QStringLiteral("Radio")});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(Saved("http://blues"));
}

TEST_F(BusyRequestTest, AQuitSignalWithOrganizeOpenQuitsAsFileQuitDoes) {
    MJAutomationOnNextDialog(
        [&](MJAutoDialog&) {
            ASSERT_EQ(raise(SIGTERM), 0);
            QElapsedTimer clock;
            clock.start();
            while (!Session().QuitRequested() && clock.elapsed() < 10000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            }
        },
        kOrganizeDialog);
    Session().Window()->Favorites().OrganizeAction()->trigger();
    EXPECT_TRUE(Session().QuitRequested());
    ASSERT_FALSE(MJAutomationHistory().empty());
    EXPECT_EQ(MJAutomationHistory().back().result, IDCANCEL);  // closed as by Cancel
    EXPECT_EQ(Session().Run(), 0);
    EXPECT_NE(ReadFile(home_.SettingsFile()).find("[Window]"), std::string::npos);
    EXPECT_TRUE(Saved("http://radio.example/jazz"));
}

}  // namespace
