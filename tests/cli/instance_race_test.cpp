// Hundreds of favplayer --add started at once on one favorites file, in rounds, with no player
// running (one of them becomes the instance at a time, the others wait for it) and with a
// player running (all of them hand their favorite to it): every favorite reported added is in
// the file afterwards, exactly once.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QSet>
#include <QThread>

#include "CliTestSupport.h"

namespace {

using cli_test::CliHome;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::RunningPlayer;
using cli_test::RunResult;

constexpr int kPerRound = 100;

// Starts a round of --add at once and waits for all; the titles of those that said they
// added their favorite. Each child waits at a gate (a shared lock on a file the test holds
// locked) before it runs favplayer, so that they all start within a moment of each other.
QStringList AddRound(const CliHome& home, int round) {
    const QByteArray gate = QFile::encodeName(home.Path(QStringLiteral("gate")));
    const int closed = open(gate.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_GE(closed, 0);
    EXPECT_EQ(flock(closed, LOCK_EX), 0);
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kPerRound; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(home.Environment());
        process->setWorkingDirectory(home.Path(QString()));
        const QString title = QStringLiteral("Take %1-%2").arg(round).arg(i);
        process->setProperty("title", title);
        process->start(
            cli_test::FavplayerProgram(),
            {QStringLiteral("--add"), title, QStringLiteral("http://take/%1/%2").arg(round).arg(i),
             QStringLiteral("--folder"), QStringLiteral("Takes")});
        starts.push_back(std::move(process));
    }
    QThread::msleep(200);  // for the last ones to reach the gate
    close(closed);         // opens it
    QStringList added;
    for (auto& process : starts) {
        const QString title = process->property("title").toString();
        EXPECT_TRUE(process->waitForFinished(120000)) << title.toStdString();
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit) << title.toStdString();
        EXPECT_EQ(process->exitCode(), 0)
            << title.toStdString() << ": " << process->readAllStandardError().toStdString();
        if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0) {
            added << title;
        }
    }
    return added;
}

// The titles in the Takes folder, each as often as it is there.
QStringList TitlesListed(const CliHome& home) {
    const RunResult list = Favplayer(home, {QStringLiteral("--list"), QStringLiteral("Takes")});
    EXPECT_EQ(list.status, 0) << list.err.toStdString();
    QStringList titles;
    for (const QString& line : Lines(list.out)) {
        titles << line.section(QLatin1Char('\t'), 1, 1);
    }
    return titles;
}

void ExpectEveryFavoriteOnce(const QStringList& added, const QStringList& listed) {
    EXPECT_EQ(listed.size(), added.size());
    const QSet<QString> unique(listed.begin(), listed.end());
    EXPECT_EQ(unique.size(), listed.size()) << "a favorite is there twice";
    for (const QString& title : added) {
        EXPECT_TRUE(unique.contains(title)) << title.toStdString() << " was lost";
    }
}

TEST(InstanceRaceTest, AddsAtOnceWithoutAPlayerLoseNothing) {
    CliHome home;
    QStringList added;
    for (int round = 0; round < 3; ++round) {
        added += AddRound(home, round);
        ExpectEveryFavoriteOnce(added, TitlesListed(home));
    }
    EXPECT_EQ(added.size(), 3 * kPerRound);
    // Every instance removed its socket before it let the next one in.
    EXPECT_FALSE(QFile::exists(home.SocketPath()));
}

TEST(InstanceRaceTest, AddsAtOnceHandedToARunningPlayerLoseNothing) {
    CliHome home;
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    QStringList added;
    for (int round = 0; round < 2; ++round) {
        added += AddRound(home, round);
        ExpectEveryFavoriteOnce(added, TitlesListed(home));
    }
    EXPECT_EQ(added.size(), 2 * kPerRound);
    EXPECT_EQ(player.Stop(), 0);
    // What the player saved last holds them all.
    ExpectEveryFavoriteOnce(added, TitlesListed(home));
}

}  // namespace
