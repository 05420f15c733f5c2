// favplayer with a favorites file that others replace (another machine's sync tool), its
// backups, and putting a backup back, each run as the programs a user starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

#include "CliTestSupport.h"

namespace {

using cli_test::CliHome;
using cli_test::FavoritesText;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::ReadBytes;
using cli_test::RunningPlayer;
using cli_test::RunResult;

// bytes as the favorites file, put in place by a rename as sync tools do.
void ReplaceByRename(const CliHome& home, const QByteArray& bytes) {
    const QString temporary = home.Path(QStringLiteral("data/favplayer/.syncthing.tmp"));
    cli_test::WriteBytes(temporary, bytes);
    ASSERT_EQ(0, std::rename(QFile::encodeName(temporary).constData(),
                             QFile::encodeName(home.FavoritesFile()).constData()));
}

// Runs favplayer --list until its output passes check, for at most a minute.
QString ListUntil(const CliHome& home, const std::function<bool(const QString&)>& check) {
    QElapsedTimer clock;
    clock.start();
    QString out;
    while (clock.elapsed() < 60000) {
        const RunResult list = Favplayer(home, {QStringLiteral("--list")});
        out = list.out;
        if (list.status == 0 && check(out)) {
            return out;
        }
        QThread::msleep(50);
    }
    return out;
}

// The fields of each line of --backups.
std::vector<QStringList> BackupRows(const CliHome& home) {
    const RunResult backups = Favplayer(home, {QStringLiteral("--backups")});
    EXPECT_EQ(0, backups.status) << backups.err.toStdString();
    std::vector<QStringList> rows;
    for (const QString& line : Lines(backups.out)) {
        rows.push_back(line.split(QLatin1Char('\t')));
    }
    return rows;
}

TEST(FavoritesSyncCliTest, BackupsListEveryReplacedVersionAndRestorePutsOneBack) {
    CliHome home;
    for (const char* title : {"One", "Two", "Three"}) {
        const RunResult add = Favplayer(
            home, {"--add", title, QStringLiteral("http://radio/%1").arg(title), "--folder", "R"});
        ASSERT_EQ(0, add.status) << add.err.toStdString();
    }
    std::vector<QStringList> rows = BackupRows(home);
    ASSERT_EQ(2u, rows.size());  // the first add replaced nothing
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(4, rows[i].size());
        EXPECT_EQ(QString::number(i + 1), rows[i][0]);
        EXPECT_TRUE(
            QDateTime::fromString(rows[i][1], QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
            << rows[i][1].toStdString();
        EXPECT_TRUE(rows[i][3].startsWith(home.Path(QStringLiteral("state/favplayer/backups/"))))
            << rows[i][3].toStdString();
    }
    EXPECT_EQ(QStringLiteral("2"), rows[0][2]);  // newest first: One and Two
    EXPECT_EQ(QStringLiteral("1"), rows[1][2]);

    const QByteArray current = ReadBytes(home.FavoritesFile());
    const RunResult restore = Favplayer(home, {QStringLiteral("--restore"), QStringLiteral("2")});
    ASSERT_EQ(0, restore.status) << restore.err.toStdString();
    EXPECT_EQ(rows[1].join(QLatin1Char('\t')) + QLatin1Char('\n'), restore.out);
    EXPECT_EQ(QStringLiteral("R\tOne\thttp://radio/One\t\n"),
              Favplayer(home, {QStringLiteral("--list")}).out);
    rows = BackupRows(home);
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(current, ReadBytes(rows[0][3])) << "the file a restore replaces is kept first";

    const RunResult missing = Favplayer(home, {QStringLiteral("--restore"), QStringLiteral("9")});
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ(QStringLiteral("favplayer: there is no backup number 9 (see --backups)\n"),
              missing.err);
}

TEST(FavoritesSyncCliTest, ARunningPlayerTakesTheFileAnotherMachineBroughtIn) {
    CliHome home;
    ASSERT_EQ(0, Favplayer(home, {"--add", "Mine", "http://mine", "--folder", "R"}).status);
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());

    // Not a whole favorites file: the player keeps what it has and saves it back on its next
    // change, the broken file kept in the backups.
    const QByteArray broken = FavoritesText({{"R", "Mine", "http://mine", ""}}).left(40);
    ReplaceByRename(home, broken);
    const RunResult add = Favplayer(home, {"--add", "Second", "http://second", "--folder", "R"});
    ASSERT_EQ(0, add.status) << add.err.toStdString();
    EXPECT_EQ(QStringLiteral("R\tMine\thttp://mine\t\nR\tSecond\thttp://second\t\n"),
              Favplayer(home, {QStringLiteral("--list")}).out);
    EXPECT_EQ(broken, ReadBytes(BackupRows(home).at(0).at(3)));

    // The other machine (an older player, without a change log) added Theirs.
    ReplaceByRename(home, FavoritesText({{"R", "Mine", "http://mine", ""},
                                         {"R", "Second", "http://second", ""},
                                         {"Other", "Theirs", "http://theirs", ""}}));
    const QString listed =
        ListUntil(home, [](const QString& out) { return out.contains(QStringLiteral("Theirs")); });
    QStringList lines = Lines(listed);
    lines.sort();
    EXPECT_EQ((QStringList{"Other\tTheirs\thttp://theirs\t", "R\tMine\thttp://mine\t",
                           "R\tSecond\thttp://second\t"}),
              lines);
    // Changes of its own after that keep the other machine's.
    ASSERT_EQ(0, Favplayer(home, {"--add", "Third", "http://third", "--folder", "R"}).status);
    const QByteArray saved = ReadBytes(home.FavoritesFile());
    EXPECT_TRUE(saved.contains("http://third") && saved.contains("http://theirs"));
    EXPECT_EQ(0, player.Stop());
}

TEST(FavoritesSyncCliTest, ARestoreHandedToTheRunningPlayerIsWhatItShows) {
    CliHome home;
    ASSERT_EQ(0, Favplayer(home, {"--add", "One", "http://one", "--folder", "R"}).status);
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    ASSERT_EQ(0, Favplayer(home, {"--add", "Two", "http://two", "--folder", "R"}).status);
    ASSERT_EQ(0, Favplayer(home, {QStringLiteral("--restore"), QStringLiteral("1")}).status);
    EXPECT_EQ(QStringLiteral("R\tOne\thttp://one\t\n"),
              Favplayer(home, {QStringLiteral("--list")}).out);
    // The player does not put Two back on its next save.
    ASSERT_EQ(0, Favplayer(home, {"--add", "Three", "http://three", "--folder", "R"}).status);
    EXPECT_EQ(QStringLiteral("R\tOne\thttp://one\t\nR\tThree\thttp://three\t\n"),
              Favplayer(home, {QStringLiteral("--list")}).out);
    EXPECT_EQ(0, player.Stop());
}

}  // namespace
