// One favplayer per user: a second start hands its command to the running player, which
// alone writes the favorites; the socket is this user's only; a stale socket is taken over and
// another user's is never used; starts at the same moment lose none of their changes.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <atomic>
#include <thread>

#include "CliTestSupport.h"
#include "instance/InstanceClaim.h"
#include "instance/InstanceProtocol.h"

namespace {

using cli_test::CliHome;
using cli_test::Favplayer;
using cli_test::Lines;
using cli_test::ReadBytes;
using cli_test::RunningPlayer;
using cli_test::RunResult;

// Used as both user id and group id, and only in the branches that run as root, since giving a
// file away or becoming another user needs that right.
constexpr uid_t kNobody = 65534;
const QString kBusy =
    QStringLiteral("favplayer: favplayer is busy: close its dialog and try again\n");

// Taken from the socket path, so a test that prepares this directory works on the same one
// favplayer will look at.
QString InstanceDirectory(const CliHome& home) {
    return QFileInfo(home.SocketPath()).absolutePath();
}

// Starts favplayer with arguments without waiting for it.
std::unique_ptr<QProcess> StartFavplayer(const CliHome& home, const QStringList& arguments) {
    // The caller has to wait for the process before dropping the pointer: destroying a QProcess
    // that still runs kills its program.
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(home.Environment());
    process->setWorkingDirectory(home.Path(QString()));
    process->start(cli_test::FavplayerProgram(), arguments);
    return process;
}

struct stat StatusOf(const QString& path) {
    // Zeroed first, so that a path lstat cannot read gives mode 0, which is neither a socket nor a
    // directory and fails the checks made on it.
    struct stat status {};
    // lstat and not stat: a symbolic link is reported as a link, not as what it points to.
    lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// A home that shares only the runtime directory of another: a command that reaches the other
// home's favorites was carried out by the player running there.
CliHome& SharingRuntimeOf(CliHome& home, const CliHome& running) {
    home.Set(QStringLiteral("XDG_RUNTIME_DIR"), running.RuntimeDirectory());
    return home;
}

// A socket file nobody listens on, as a player that crashed leaves it.
void LeaveStaleSocket(const CliHome& home) {
    QDir().mkpath(QFileInfo(home.SocketPath()).absolutePath());
    // The mode mkpath gives depends on the umask. Owner-only is set outright, because a directory
    // that others may enter makes a start refuse it before it looks at the socket.
    chmod(QFile::encodeName(QFileInfo(home.SocketPath()).absolutePath()).constData(), S_IRWXU);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(home.SocketPath());
    // Copies at most one byte less than the array holds; the last byte stays zero from the
    // initialisation and ends the path.
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    // bind creates the socket file, and fails if one is already there, so a second call for the
    // same home also needs the earlier file to be gone.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the descriptor leaves the file in place. As listen was never called, a connection to
    // it is refused, just as after a crash.
    close(fd);
    ASSERT_TRUE(S_ISSOCK(StatusOf(home.SocketPath()).st_mode));
}

// The two homes have separate favorites files and share one runtime directory. Jazz FM exists only
// in the first, so seeing it in the second home's list proves that the running player answered.
TEST(InstanceTest, ASecondStartHandsItsCommandToTheRunningPlayer) {
    CliHome first;
    cli_test::WriteBytes(first.FavoritesFile(),
                         cli_test::FavoritesText({{"Radio", "Jazz FM", "http://jazz", ""}}));
    RunningPlayer player(first);
    ASSERT_TRUE(player.WaitUntilReady());

    CliHome second;
    SharingRuntimeOf(second, first);
    const RunResult add =
        Favplayer(second, {"--add", "Blues", "http://blues", "--folder", "Radio"});
    EXPECT_EQ(add.status, 0) << add.err.toStdString();
    // Four fields separated by tabs; the last one is empty here, which is why the line ends in a
    // tab.
    EXPECT_EQ(add.out, QStringLiteral("Radio\tBlues\thttp://blues\t\n"));
    const RunResult list = Favplayer(second, {QStringLiteral("--list")});
    EXPECT_EQ(Lines(list.out),
              (QStringList{"Radio\tJazz FM\thttp://jazz\t", "Radio\tBlues\thttp://blues\t"}));
    // The running player's failures come back with their status and message.
    const RunResult missing =
        Favplayer(second, {QStringLiteral("--list"), QStringLiteral("Podcasts")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QStringLiteral("favplayer: there is no folder named Podcasts\n"));
    // A plain start and a file to play only bring the running player forward.
    EXPECT_EQ(Favplayer(second, {}).status, 0);
    EXPECT_EQ(Favplayer(second, {QStringLiteral("http://radio.example/stream")}).status, 0);

    // The change has to land in the running player's file, and the second start must not even
    // create a file of its own.
    EXPECT_TRUE(ReadBytes(first.FavoritesFile()).contains("http://blues"));
    EXPECT_FALSE(QFile::exists(second.FavoritesFile()));
    EXPECT_EQ(player.Stop(), 0);
    EXPECT_FALSE(QFile::exists(first.SocketPath()));
}

TEST(InstanceTest, TheSocketAndItsDirectoryAreThisUsersOnly) {
    CliHome home;
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    // The word struct is needed: the function stat has the same name and hides the type.
    const struct stat socketStatus = StatusOf(home.SocketPath());
    EXPECT_TRUE(S_ISSOCK(socketStatus.st_mode));
    EXPECT_EQ(socketStatus.st_uid, geteuid());
    // Looks at the group and other bits alone: 0600 gives 0 and passes, while 0660 would leave 060
    // and fail.
    EXPECT_EQ(socketStatus.st_mode & (S_IRWXG | S_IRWXO), 0u) << std::oct << socketStatus.st_mode;
    const struct stat directory = StatusOf(QFileInfo(home.SocketPath()).absolutePath());
    EXPECT_TRUE(S_ISDIR(directory.st_mode));
    EXPECT_EQ(directory.st_uid, geteuid());
    // Stricter than the check on the socket: all nine permission bits must equal 0700, so a
    // missing owner bit fails as well.
    EXPECT_EQ(directory.st_mode & 0777, static_cast<mode_t>(S_IRWXU));
    EXPECT_EQ(player.Stop(), 0);
}

TEST(InstanceTest, AStaleSocketIsTakenOver) {
    CliHome home;
    LeaveStaleSocket(home);
    // No player runs here, so this start has to become the instance itself at the path the dead
    // socket occupies, and without a word on stderr.
    const RunResult run = Favplayer(home, {QStringLiteral("--folders")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());

    // Works only if the run above removed its socket when it ended, as bind refuses a path that
    // exists. This time a lasting player takes the socket over, and a second start must reach it
    // there.
    LeaveStaleSocket(home);
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    CliHome second;
    SharingRuntimeOf(second, home);
    EXPECT_EQ(Favplayer(second, {QStringLiteral("--folders")}).out,
              QStringLiteral("My Favorites\n"));
    EXPECT_EQ(player.Stop(), 0);
}

TEST(InstanceTest, AnotherUsersSocketIsNeverUsed) {
    CliHome home;
    const QString directory = QFileInfo(home.SocketPath()).absolutePath();
    QDir().mkpath(directory);
    chmod(QFile::encodeName(directory).constData(), S_IRWXU);
    QLocalServer stranger;
    // A listener that really works: a start that skipped the owner check could connect to it, and
    // the pending connection would show below.
    ASSERT_TRUE(stranger.listen(home.SocketPath()));
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(home.SocketPath()).constData(), kNobody, kNobody), 0);
    } else {
        // Without the right to give it away, a file that is no socket stands for it.
        stranger.close();
        // Takes the path the closed listener used. The start has to turn it down for its file
        // type, as the owner is the right one in this branch.
        cli_test::WriteBytes(home.SocketPath(), "not a socket");
    }

    const RunResult run = Favplayer(home, {QStringLiteral("--folders")});
    // A command that only reads still succeeds: the start carries it out itself and reports the
    // socket it passed over on stderr.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("My Favorites\n"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("is not this user's socket")))
        << run.err.toStdString();
    // QLocalServer notices connections through the event loop. Without this call the check below
    // would find none even if the start had connected.
    QCoreApplication::processEvents();
    EXPECT_FALSE(stranger.hasPendingConnections());
    EXPECT_TRUE(QFile::exists(home.SocketPath()));  // left as it was
}

TEST(InstanceTest, APeerOfAnotherUserIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "connecting as another user needs root";
    }
    CliHome home;
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    // Opened up for the test, so that only the player's own check stands in the way.
    const QString directory = QFileInfo(home.SocketPath()).absolutePath();
    // To connect, the other user needs search permission on each directory along the path and
    // write permission on the socket itself.
    for (const QString& path :
         {home.Path(QString()), home.RuntimeDirectory(), directory, home.SocketPath()}) {
        chmod(QFile::encodeName(path).constData(), 0777);
    }
    // Request and path are built before the fork, so the child has only to read their bytes and
    // make system calls.
    const QByteArray request = instance_protocol::RequestMessage({QStringLiteral("--folders")});
    const QByteArray path = QFile::encodeName(home.SocketPath());
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process no longer has the right
        // to change its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            // Each way to fail has its own status: 3 for the change of user, 4 for the connection,
            // 1 for a reply. _exit also keeps the child from running the exit handlers and
            // flushing the buffers it shares with the test.
            _exit(3);
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(4);
        }
        [[maybe_unused]] const ssize_t sent = write(fd, request.constData(), request.size());
        char reply[64];
        const ssize_t got = read(fd, reply, sizeof reply);
        // A closed connection gives 0 and a reset one -1; both count as refused. A single byte of
        // reply is already a failure.
        _exit(got > 0 ? 1 : 0);  // 0: dropped without a word
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status means something only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(player.Stop(), 0);
}

TEST(InstanceTest, StartsAtTheSameMomentLoseNothing) {
    CliHome home;
    constexpr int kStarts = 8;
    // No player runs: each start must become the instance in turn or hand its favorite to the one
    // that is. Titles and addresses all differ, so 8 lines in the list mean that none was lost.
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(home.Environment());
        process->start(cli_test::FavplayerProgram(),
                       {QStringLiteral("--add"), QStringLiteral("Take %1").arg(i),
                        QStringLiteral("http://take/%1").arg(i), QStringLiteral("--folder"),
                        QStringLiteral("Takes")});
        starts.push_back(std::move(process));
    }
    for (auto& process : starts) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const RunResult list = Favplayer(home, {QStringLiteral("--list"), QStringLiteral("Takes")});
    EXPECT_EQ(Lines(list.out).size(), kStarts) << list.out.toStdString();
}

TEST(InstanceTest, AChangeForAPlayerThatCannotBeReachedSafelyFails) {
    CliHome home;
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    const QString directory = InstanceDirectory(home);
    // Inside the same runtime directory, so that the rename only changes the name and the player's
    // socket and lock move along untouched.
    const QString moved = home.Path(QStringLiteral("runtime/moved"));
    // spoil makes the directory unacceptable while the player keeps running; mend must undo it
    // fully, because the next case and the player's stop use the same directory.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a directory others may enter",
         [&] { chmod(QFile::encodeName(directory).constData(), 0750); },
         [&] { chmod(QFile::encodeName(directory).constData(), 0700); }, "others may enter"},
        {"a link to the directory",
         [&] {
             // The link leads to the real directory with the live socket in it, so the player
             // could be reached through it. The start must refuse because of the link itself.
             ASSERT_TRUE(QDir().rename(directory, moved));
             ASSERT_TRUE(QFile::link(moved, directory));
         },
         [&] {
             // Removes the link and not the directory behind it, which then gets its old name
             // back.
             ASSERT_TRUE(QFile::remove(directory));
             ASSERT_TRUE(QDir().rename(moved, directory));
         },
         "is not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        const RunResult add = Favplayer(
            home, {QStringLiteral("--add"), QStringLiteral("Lost"), QStringLiteral("http://lost")});
        EXPECT_EQ(add.status, 1);
        EXPECT_EQ(add.out, QString());
        EXPECT_TRUE(add.err.contains(QLatin1String(c.reason))) << add.err.toStdString();
        EXPECT_TRUE(add.err.contains(QStringLiteral("nothing was changed")))
            << add.err.toStdString();
        // One message only: the reason and the assurance that nothing was changed stand on the
        // same line.
        EXPECT_EQ(Lines(add.err).size(), 1) << add.err.toStdString();
        // Reading beside the player harms nothing.
        const RunResult folders = Favplayer(home, {QStringLiteral("--folders")});
        EXPECT_EQ(folders.status, 0) << folders.err.toStdString();
        // Looked at before mend, while the player still runs; the check after Stop covers what the
        // player may write later.
        EXPECT_FALSE(ReadBytes(home.FavoritesFile()).contains("http://lost"));
        c.mend();
    }
    EXPECT_EQ(player.Stop(), 0);
    EXPECT_FALSE(ReadBytes(home.FavoritesFile()).contains("http://lost"));
}

// Unlike the test above, no player runs. A start cannot use the lock in a directory that others
// may enter, so it must refuse to change anything, even though nobody else would be in its way at
// that moment.
TEST(InstanceTest, ChangesAtOnceBesideAnUnsafeDirectoryLoseNothing) {
    CliHome home;
    const QString directory = InstanceDirectory(home);
    QDir().mkpath(directory);
    chmod(QFile::encodeName(directory).constData(), 0755);
    constexpr int kStarts = 50;
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < kStarts; ++i) {
        starts.push_back(
            StartFavplayer(home, {QStringLiteral("--add"), QStringLiteral("Take %1").arg(i),
                                  QStringLiteral("http://take/%1").arg(i)}));
    }
    const QByteArray before = ReadBytes(home.FavoritesFile());
    int refused = 0;
    for (int i = 0; i < kStarts; ++i) {
        ASSERT_TRUE(starts[i]->waitForFinished(120000));
        const QByteArray url = QStringLiteral("\"http://take/%1\"").arg(i).toUtf8();
        if (starts[i]->exitCode() == 0) {
            // Whatever was reported added must be there.
            EXPECT_TRUE(ReadBytes(home.FavoritesFile()).contains(url)) << i;
        } else {
            ++refused;
            EXPECT_EQ(starts[i]->exitCode(), 1);
        }
    }
    // The branch for exit code 0 only makes a failure clearer; the test passes only if all 50
    // starts were refused.
    EXPECT_EQ(refused, kStarts) << "a change was made without the instance lock";
    EXPECT_EQ(ReadBytes(home.FavoritesFile()), before);
}

TEST(InstanceTest, AHeldInstanceLockMakesAStartGiveUpSaying) {
    CliHome home;
    const QString directory = InstanceDirectory(home);
    QDir().mkpath(directory);
    chmod(QFile::encodeName(directory).constData(), S_IRWXU);
    const QString lockPath = directory + QStringLiteral("/instance.lock");
    const int fd =
        open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // A flock belongs to the open file, so favplayer, which opens the path itself, runs into it.
    // O_CLOEXEC keeps the descriptor out of the child, which would otherwise hold the lock too.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);  // a process that took the lock and hangs
    const RunResult run = Favplayer(home, {QStringLiteral("--folders")}, 30000);
    // The last descriptor of that open file, so closing it releases the lock for the start at the
    // end.
    close(fd);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(Lines(run.err).size(), 1) << run.err.toStdString();
    // The message has to name the lock file, so that the user can find out what holds it.
    EXPECT_TRUE(run.err.contains(lockPath)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("does not answer"))) << run.err.toStdString();
    // Once it is free the next start runs.
    EXPECT_EQ(Favplayer(home, {QStringLiteral("--folders")}).status, 0);
}

TEST(InstanceTest, AFileHandedOverExitsWithThePlayersResult) {
    CliHome home;
    RunningPlayer player(home);
    ASSERT_TRUE(player.WaitUntilReady());
    const RunResult missing = Favplayer(home, {home.Path(QStringLiteral("missing.ogg"))});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, QStringLiteral("favplayer: File not found: %1\n")
                               .arg(home.Path(QStringLiteral("missing.ogg"))));
    // Four bytes and no sound: the file only has to exist for the player to report success.
    cli_test::WriteBytes(home.Path(QStringLiteral("tone.ogg")), "OggS");
    const RunResult played = Favplayer(home, {QStringLiteral("tone.ogg")});
    EXPECT_EQ(played.status, 0) << played.err.toStdString();
    EXPECT_EQ(played.err, QString());
    EXPECT_EQ(player.Stop(), 0);
}

// An instance played by the test: it holds the lock, accepts or not, and answers late.
class FakeInstance {
public:
    // Returns with the lock held and the socket listening, so a claim may follow at once. The
    // thread then serves a single connection: it reads the request, accepts it or stays silent,
    // waits, and sends the result.
    FakeInstance(const InstanceAddress& address, bool accept, int answerAfterMs)
        : lock_(open(QFile::encodeName(address.lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                     0600)) {
        // Does not wait: if something else held the lock, the test would report it instead of
        // hanging.
        EXPECT_EQ(flock(lock_, LOCK_EX | LOCK_NB), 0);
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(address.socketPath);
        std::strncpy(name.sun_path, path.constData(), sizeof name.sun_path - 1);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
        // Done before the thread starts: a connection made before the thread gets to accept waits
        // in the queue and is not refused.
        EXPECT_EQ(listen(listener_, 4), 0);
        // The two parameters are copied, as they are gone when the constructor returns; this stays
        // valid because the destructor joins the thread.
        thread_ = std::thread([this, accept, answerAfterMs] {
            // The colons are needed: the parameter accept hides the system call of that name.
            const int peer = ::accept(listener_, nullptr, nullptr);
            char request[4096];
            [[maybe_unused]] const ssize_t got = read(peer, request, sizeof request);
            if (accept) {
                Send(peer, instance_protocol::ReplyMessage(instance_protocol::Reply::Accepted));
            }
            QThread::msleep(static_cast<unsigned long>(answerAfterMs));
            CommandResult result;
            // A status the claim would not come up with by itself: its own failure for a silent
            // instance is 1, so 3 must have come through the socket.
            result.status = 3;
            result.out = QStringLiteral("answered\n");
            Send(peer, instance_protocol::ReplyMessage(instance_protocol::Reply::Result, result));
            // Kept open until the start has read the answer and gone.
            while (read(peer, request, sizeof request) > 0) {
            }
            close(peer);
        });
    }
    ~FakeInstance() {
        // Ends only after a client has connected and closed its side, so a claim has to be made
        // during the object's life. The descriptors are closed afterwards, as the thread uses the
        // listener; closing the lock file frees the lock.
        thread_.join();
        close(listener_);
        close(lock_);
    }

private:
    static void Send(int fd, const QByteArray& bytes) {
        // The start may have given up and gone: no SIGPIPE for that.
        [[maybe_unused]] const ssize_t sent =
            send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
    }

    int lock_;
    int listener_ = -1;
    std::thread thread_;
};

TEST(InstanceTest, AnAcceptedRequestWaitsForItsAnswerPastTheLimit) {
    struct Case {
        const char* name;
        bool accept;
        int status;
        const char* out;
        const char* error;
    };
    const std::vector<Case> cases = {
        // A question the user takes a while over: the answer comes after the limit.
        {"accepted", true, 3, "answered\n", ""},
        // Silence before accepting is no player that works.
        {"never accepted", false, 1, "", "the running favplayer does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CliHome home;
        const InstanceAddress address = PrepareInstanceAddress(home.RuntimeDirectory());
        ASSERT_TRUE(address.usable()) << address.problem.toStdString();
        ClaimTimes times;
        // With a limit of 300 ms the instance answers after 3 * 300 = 900 ms, well past it in both
        // cases.
        times.answerLimitMs = 300;
        // Declared outside the block, so that it can be checked after the instance has been joined
        // and closed.
        InstanceClaim claim;
        {
            FakeInstance instance(address, c.accept, 3 * times.answerLimitMs);
            // Runs in the same process as the lock's holder and still finds it taken, because
            // flock tells apart two separate opens of one file.
            claim = ClaimInstance(address, {QStringLiteral("--folders")}, times);
        }
        // Silence counts as handed over too: the claim then carries the failure as its result,
        // with status 1 and the message, and the caller must not run the command itself.
        EXPECT_EQ(claim.outcome, InstanceClaim::Outcome::HandedOver);
        EXPECT_EQ(claim.result.status, c.status);
        EXPECT_EQ(claim.result.out, QLatin1String(c.out));
        EXPECT_EQ(claim.result.error, QLatin1String(c.error));
    }
}

}  // namespace
