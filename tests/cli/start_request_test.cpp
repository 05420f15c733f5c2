// What a player does with the file or URL it is started with, or handed by a later start: a
// media file is opened and played; a favorites export file is imported after the import
// command's question, and answering No leaves the favorites as they were; a request the
// running player takes no part in is refused as bad arguments.
#include <QFile>

#include "SessionFixture.h"
#include "app/InstanceRequests.h"
#include "cli/CommandLine.h"
#include "engine/HostPlayer.h"
#include "engine/SimulatedBackend.h"
#include "mjgui/Automation.h"
#include "mjgui/MessageBox.h"
#include "ui/MainWindow.h"

namespace {

using player_test::FavoriteText;
using player_test::PresetFile;
using player_test::ReadFile;
using player_test::SessionTest;
using player_test::WriteFile;

// Each test starts a player with one stored favorite and an export file that repeats it and adds
// two. Requests go in through Start(), which parses, resolves and carries a command directly, or
// through InstanceRequests::Take(), which answers by callback. The effects are read from the
// result, the player, the automation history and the favorites file.
class StartRequestTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Done before the player starts, so that MessageBoxes() and the counts checked in
        // TearDown() cover nothing from an earlier test.
        MJAutomationReset();
        StartPlayer({{"Jazz FM", "Radio", "http://radio.example/jazz", ""}});
        requests_ = std::make_unique<InstanceRequests>(Session());
        exportFile_ = home_.Path("shared.fvx");
        // Jazz FM is already stored and the other two are not, so 3 records in the file make 2 new
        // favorites, the number the question must contain.
        WriteFile(exportFile_,
                  PresetFile({{"Jazz FM", "Radio", "http://radio.example/jazz", ""},
                              {"Science Hour", "Podcasts", "http://pod.example/science", ""},
                              {"History Hour", "Podcasts", "http://pod.example/history", ""}}));
        // Read after StartPlayer() has set the favorites up; tests compare the whole file text
        // with it to show that nothing changed.
        saved_ = ReadFile(FavoritesFile());
    }
    void TearDown() override {
        EXPECT_EQ(MJAutomationFailures(), 0);
        EXPECT_EQ(MJAutomationPendingAnswers(), 0);
        // Built on the session, so it is destroyed before the base class tears down its part.
        requests_.reset();
        SessionTest::TearDown();
    }

    std::string FavoritesFile() const { return home_.FavoritesDirectory() + "Favorites.pre"; }

    // The command of a start with these arguments, as the player resolves it.
    CommandResult Start(const QStringList& arguments) {
        ParsedCommandLine parsed = ParseCommandLine(arguments);
        // Not an ASSERT, because gtest's fatal checks need a function returning void; a parse
        // failure is recorded and the command is still carried.
        EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
        // Changes the command in place: shared.fvx becomes a path under the home root, where
        // SetUp() wrote the file.
        ResolvePaths(parsed.command, QString::fromStdString(home_.Root()));
        const CommandResult result = requests_->Carry(parsed.command);
        Advance(0);
        return result;
    }

    // The message boxes shown since the test began.
    std::vector<MJAutomationRecord> MessageBoxes() const {
        std::vector<MJAutomationRecord> boxes;
        for (const MJAutomationRecord& record : MJAutomationHistory()) {
            if (record.kind == MJAutomationRecord::MessageBox) {
                boxes.push_back(record);
            }
        }
        return boxes;
    }

    std::unique_ptr<InstanceRequests> requests_;
    std::string exportFile_;
    std::string saved_;
};

TEST_F(StartRequestTest, AMediaFileIsOpenedAndPlayed) {
    const std::string path = Clip("song.wav", 60000);
    Session().Simulated()->ClearCalls();
    // The detour through .. must be gone from the result, since the player's URL is compared with
    // the plain path Clip() returned.
    const CommandResult result = Start({QStringLiteral("data/favplayer/../favplayer/song.wav")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(Session().Player().Url(), path);
    EXPECT_EQ(EngineCalls(), (std::vector<std::string>{"unload", "load " + path, "play"}));
    EXPECT_EQ(Session().Player().GetState(), HOST_PLAYER_PLAYING);
}

TEST_F(StartRequestTest, AnExportFileIsImportedOnceTheUserSaysYes) {
    // Queued before Start(), because the question is answered while the command is being carried.
    MJAutomationOnNextMessageBox(IDYES);
    const CommandResult result = Start({QStringLiteral("shared.fvx")});
    EXPECT_EQ(result.status, 0) << result.error.toStdString();
    const std::vector<MJAutomationRecord> boxes = MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style & MB_YESNO, static_cast<UINT>(MB_YESNO));
    EXPECT_NE(boxes[0].text.find('2'), std::string::npos) << boxes[0].text;  // two are new
    const std::string file = ReadFile(FavoritesFile());
    EXPECT_NE(file.find("Science Hour"), std::string::npos);
    EXPECT_NE(file.find("History Hour"), std::string::npos);
}

TEST_F(StartRequestTest, AnsweringNoLeavesTheFavoritesAsTheyWere) {
    MJAutomationOnNextMessageBox(IDNO);
    const CommandResult result = Start({QStringLiteral("shared.fvx")});
    // Declining is not a failure: the status is 0, as after an import.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(ReadFile(FavoritesFile()), saved_);
    EXPECT_EQ(FavoriteItem("Podcasts", "Science Hour"), nullptr);
}

// The missing file and the one with the wrong content end alike, with status 1 and the error text
// in the status bar. No box appears, so the failure comes before the import question.
TEST_F(StartRequestTest, AMissingOrForeignExportFileFailsInTheStatusBar) {
    WriteFile(home_.Path("notes.fvx"), "just some notes\n");
    for (const char* name : {"missing.fvx", "notes.fvx"}) {
        SCOPED_TRACE(name);
        const CommandResult result = Start({QLatin1String(name)});
        EXPECT_EQ(result.status, 1);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(Session().Window()->StatusText(), result.error);
        EXPECT_TRUE(MessageBoxes().empty());
        EXPECT_EQ(ReadFile(FavoritesFile()), saved_);
    }
}

TEST_F(StartRequestTest, ARunningPlayerRefusesWhatItDoesNotTake) {
    struct Case {
        QStringList arguments;
        int status;
    };
    // The last two cases differ by one word: --list Radio is taken with 0, and the surplus
    // argument turns it into 2.
    const std::vector<Case> cases = {
        {{"--bogus"}, 2},
        {{"--screenshot", "/tmp/pictures"}, 2},  // runs on a configuration of its own
        {{"--list", "Radio", "extra"}, 2},
        {{"--list", "Radio"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        bool answered = false;
        CommandResult result;
        // The lambda writes to locals of this iteration, so the answer has to arrive before the
        // iteration ends.
        requests_->Take(c.arguments, [&](const CommandResult& r) {
            answered = true;
            result = r;
        });
        Advance(0);
        Advance(0);
        ASSERT_TRUE(answered);
        EXPECT_EQ(result.status, c.status) << result.error.toStdString();
    }
    EXPECT_EQ(ReadFile(FavoritesFile()), saved_);
}

}  // namespace
