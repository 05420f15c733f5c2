// cmake --install into a temporary prefix: the player starts from there and loads the plug-in
// and the host's libraries installed beside it (no environment variable points at them); the
// desktop entry passes desktop-file-validate; the type of favorites export files is well-formed
// and matches a file by its extension and by its "<Presets>" start.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "CliTestSupport.h"

namespace {

using cli_test::CliHome;
using cli_test::ReadBytes;
using cli_test::RunningPlayer;
using cli_test::RunResult;

// The desktop entry and the MIME package must name the same type, or a desktop would not connect
// the files with the player. Both are checked against this one constant.
constexpr char kExportType[] = "application/x-favorites-export";

// Runs a program to its end and collects its output. The status is set only after a normal exit
// within two minutes. If the program does not start, crashes or takes longer, RunResult keeps its
// initial status and the output holds what had arrived by then.
RunResult RunProgram(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    RunResult run;
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The install is done once for the whole suite and its tests only read the resulting tree. The
// prefix exists from SetUpTestSuite to TearDownTestSuite, so Installed may be called only between
// them.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new QTemporaryDir;
        // Nothing of the build may lead the installed player to its libraries.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
        const RunResult install = RunProgram(
            QStringLiteral(MJ_CMAKE_COMMAND),
            {"--install", QStringLiteral(MJ_BUILD_DIR), "--prefix", prefix_->path()}, environment);
        // The outcome is only noted here. SetUp turns it into a failure of each test, and a fatal
        // failure there keeps the test body from running on an incomplete tree.
        installed_ = install.status == 0;
        if (!installed_) {
            std::fprintf(stderr, "%s%s", qPrintable(install.out), qPrintable(install.err));
        }
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes the installed tree from the disk.
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(installed_) << "cmake --install failed"; }

    static QString Installed(const char* relative) {
        return prefix_->filePath(QLatin1String(relative));
    }

    static QTemporaryDir* prefix_;
    static bool installed_;
};

QTemporaryDir* InstallTest::prefix_ = nullptr;
bool InstallTest::installed_ = false;

TEST_F(InstallTest, PutsThePlayerBesideEveryLibraryItLoads) {
    for (const char* file :
         {"lib/favplayer/favplayer", "lib/favplayer/libfavorites.so", "lib/favplayer/mjrs3260.dll",
          "lib/favplayer/gwap3260.dll", "lib/favplayer/libmjgui.so",
          "lib/favplayer/libmjplatform.so", "share/applications/favplayer.desktop",
          "share/icons/hicolor/scalable/apps/favplayer.svg",
          "share/icons/hicolor/128x128/apps/favplayer.png", "share/mime/packages/favplayer.xml"}) {
        EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file;
    }
    const QFileInfo program(Installed("bin/favplayer"));
    EXPECT_TRUE(program.isSymLink());
    // Both sides are resolved, since the temporary directory may itself be reached through a link.
    // A missing file resolves to an empty path, and two of those would be equal, so the check of
    // the files above is needed as well.
    EXPECT_EQ(program.canonicalFilePath(),
              QFileInfo(Installed("lib/favplayer/favplayer")).canonicalFilePath());
}

TEST_F(InstallTest, TheInstalledPlayerStartsWithItsOwnPlugin) {
    CliHome home;
    const QString program = Installed("bin/favplayer");
    const RunResult folders =
        cli_test::Favplayer(home, {QStringLiteral("--folders")}, 60000, program);
    EXPECT_EQ(folders.status, 0) << folders.err.toStdString();
    EXPECT_EQ(folders.out, QStringLiteral("My Favorites\n"));

    RunningPlayer player(home, {}, program);
    ASSERT_TRUE(player.WaitUntilReady());
    // Once it answers a second start it has loaded everything.
    CliHome second;
    // Sharing the runtime directory sends the next command to the installed player that is already
    // running, instead of starting work of its own.
    second.Set(QStringLiteral("XDG_RUNTIME_DIR"), home.RuntimeDirectory());
    EXPECT_EQ(cli_test::Favplayer(second, {QStringLiteral("--folders")}).status, 0);
    // The kernel lists here the path of each file mapped into the process, which shows where the
    // libraries really came from. It has to be read before Stop, while the process exists.
    const QByteArray maps = ReadBytes(QStringLiteral("/proc/%1/maps").arg(player.Pid()));
    // The maps show resolved paths, so the directory is resolved too before the two are compared.
    const QString directory = QFileInfo(Installed("lib/favplayer")).canonicalFilePath();
    for (const char* library :
         {"libfavorites.so", "mjrs3260.dll", "gwap3260.dll", "libmjgui.so", "libmjplatform.so"}) {
        EXPECT_TRUE(maps.contains((directory + QLatin1Char('/') + QLatin1String(library)).toUtf8()))
            << library;
    }
    EXPECT_FALSE(maps.contains(MJ_BUILD_DIR "/bin/"));
    EXPECT_EQ(player.Stop(), 0);
}

TEST_F(InstallTest, TheDesktopEntryIsValidAndOpensFavoritesFiles) {
    const QString entry = Installed("share/applications/favplayer.desktop");
    const RunResult check = RunProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(check.status, 0) << check.out.toStdString() << check.err.toStdString();
    // The validator can print warnings and still exit with 0, so its output must be empty too.
    EXPECT_EQ(check.out, QString());
    const QByteArray text = ReadBytes(entry);
    // The newlines on both sides make this match the whole line and not a part of a longer one.
    EXPECT_TRUE(text.contains("\nExec=favplayer %u\n"));
    EXPECT_TRUE(text.contains("\nIcon=favplayer\n"));
    EXPECT_TRUE(text.contains(QByteArray("MimeType=") + kExportType + ";"));
}

TEST_F(InstallTest, TheExportFileTypeMatchesByExtensionAndByContent) {
    const QString package = Installed("share/mime/packages/favplayer.xml");
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList globs, magic;
    QString type;
    // Only start elements matter: the type comes from mime-type, the file patterns from glob and
    // the content patterns from match.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == QLatin1String("mime-type")) {
            type = xml.attributes().value(QLatin1String("type")).toString();
        } else if (xml.name() == QLatin1String("glob")) {
            globs << xml.attributes().value(QLatin1String("pattern")).toString();
        } else if (xml.name() == QLatin1String("match")) {
            magic << xml.attributes().value(QLatin1String("value")).toString();
        }
    }
    // The loop also ends at the first syntax error, so this check is what tells a well-formed file
    // from one that was read only in part.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(type, QLatin1String(kExportType));
    EXPECT_EQ(globs, QStringList{QStringLiteral("*.fvx")});
    EXPECT_TRUE(magic.contains(QStringLiteral("<Presets>")));

    // The database built from it, as a desktop builds it, and Qt's lookup through it.
    QTemporaryDir data;
    // update-mime-database expects the packages in this subdirectory and writes mime.cache beside
    // it.
    QDir().mkpath(data.filePath(QStringLiteral("mime/packages")));
    ASSERT_TRUE(QFile::copy(package, data.filePath(QStringLiteral("mime/packages/favplayer.xml"))));
    const RunResult update =
        RunProgram(QStringLiteral("update-mime-database"), {data.filePath(QStringLiteral("mime"))});
    ASSERT_EQ(update.status, 0) << update.err.toStdString();
    ASSERT_TRUE(QFile::exists(data.filePath(QStringLiteral("mime/mime.cache"))));
    // Set before the lookups below, which search these directories. The temporary one comes first,
    // and the system's stay in the list for the other types.
    qputenv("XDG_DATA_DIRS",
            (data.path() + QStringLiteral(":/usr/local/share:/usr/share")).toUtf8());
    const QMimeDatabase database;
    // MatchExtension goes by the name alone, so shared.fvx need not exist.
    EXPECT_EQ(database.mimeTypeForFile(QStringLiteral("shared.fvx"), QMimeDatabase::MatchExtension)
                  .name(),
              QLatin1String(kExportType));
    // Here only the bytes are given, so the match can come from nothing but the content pattern.
    EXPECT_EQ(database.mimeTypeForData(QByteArray("<Presets>\r\n <Preset>\r\n")).name(),
              QLatin1String(kExportType));
    // Other markup that starts with an angle bracket must not be taken for an export file.
    EXPECT_NE(database.mimeTypeForData(QByteArray("<html><body>")).name(),
              QLatin1String(kExportType));
}

}  // namespace
