// A save the system refuses (a file size limit, a favorites directory that cannot be made)
// ends the command with status 1 and one line on stderr saying why, and leaves the
// favorites file as it was.
#include <sys/resource.h>

#include <QDir>

#include "CliTestSupport.h"

namespace {

using cli_test::CliHome;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::ReadBytes;
using cli_test::RunResult;

TEST(WriteFailureTest, ASaveBeyondTheFileSizeLimitFailsWithOneLine) {
    CliHome home;
    std::vector<std::string> titles;
    std::vector<std::array<const char*, 4>> favorites;
    titles.reserve(3000);
    for (int i = 0; i < 3000; ++i) {
        titles.push_back("Clip " + std::to_string(i));
        favorites.push_back({"Clips", titles.back().c_str(), "http://clips.example/", ""});
    }
    cli_test::WriteBytes(home.FavoritesFile(), cli_test::FavoritesText(favorites));
    const QByteArray saved = ReadBytes(home.FavoritesFile());
    ASSERT_GT(saved.size(), 200 * 1024);

    QProcess process;
    process.setProcessEnvironment(home.Environment());
    process.setWorkingDirectory(home.Path(QString()));
    // ulimit -f 100: a save of the whole file passes the limit.
    process.setChildProcessModifier([] {
        const rlimit limit{100 * 1024, 100 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(cli_test::FavplayerProgram(),
                  {QStringLiteral("--add"), QStringLiteral("Extra"), QStringLiteral("http://x")});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << "killed by the limit";
    EXPECT_EQ(process.exitCode(), 1);
    const QStringList errors = Lines(QString::fromUtf8(process.readAllStandardError()));
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("cannot save the favorites")))
        << errors[0].toStdString();
    EXPECT_EQ(ReadBytes(home.FavoritesFile()), saved);
    // Nothing half-written is left beside it.
    EXPECT_EQ(
        QDir(QFileInfo(home.FavoritesFile()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("Favorites.pre")});
}

TEST(WriteFailureTest, AFavoritesDirectoryThatIsAFileGivesOneLine) {
    CliHome home;
    const QString directory = QFileInfo(home.FavoritesFile()).absolutePath();
    cli_test::WriteBytes(directory, "not a directory");
    const RunResult add = Favplayer(
        home, {QStringLiteral("--add"), QStringLiteral("Extra"), QStringLiteral("http://x")});
    EXPECT_EQ(add.status, 1);
    const QStringList errors = Lines(add.err);
    ASSERT_EQ(errors.size(), 1) << add.err.toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("cannot create the favorites directory")))
        << errors[0].toStdString();
    EXPECT_EQ(ReadBytes(directory), QByteArray("not a directory"));
}

}  // namespace
