/*
 * Gives the player's tests one application object for the whole process, a private set of XDG
 * directories, generated favorites and media files, and two ways to run the event loops. The
 * application is made by a global test environment before the first test, and Pump and RunUntil
 * work on it. A ScratchHome has to exist before the code under test looks up its directories,
 * because it works by changing environment variables. The media helpers return an empty string on
 * success and otherwise the reason, so a test can show it.
 */
#include "PlayerTestSupport.h"

#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gst/gst.h>

#include "mjgui/Gui.h"
#include "mjgui/Testing.h"

namespace player_test {

namespace {

// The player's process has its application object before anything else, as favplayer's main
// makes it; the toolkit then uses it.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // No test has a JACK server, yet the audio sink GStreamer picks tries JACK's client,
        // whose threads make LeakSanitizer's walk of the threads at exit crash.
        std::string ranks = "jackaudiosink:NONE";
        // Ranks already set from outside are kept and this one is appended: "a:1" becomes
        // "a:1,jackaudiosink:NONE". It has to be set before GStreamer initialises, which is when
        // the variable is read.
        if (const char* given = getenv("GST_PLUGIN_FEATURE_RANK")) {
            ranks = std::string(given) + "," + ranks;
        }
        setenv("GST_PLUGIN_FEATURE_RANK", ranks.c_str(), 1);
        // Static because QApplication keeps references to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "favplayer-test";
        static char* argv[] = {name, nullptr};
        application_ = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("favplayer"));
        // Otherwise a test that closes its last window would make the shared application quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    QApplication* application_ = nullptr;
};

// Initialised before main runs the tests, which is what registers the environment. GoogleTest
// takes ownership of the object, so it isn't deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// had tells an unset variable from one set to "", which the value alone can't. The value is copied
// because later setenv calls may invalidate getenv's pointer.
void Remember(const char* name, std::string* value, bool* had) {
    const char* old = getenv(name);
    *had = old != nullptr;
    *value = old != nullptr ? old : "";
}

void Restore(const char* name, const std::string& value, bool had) {
    if (had) {
        setenv(name, value.c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// Writes the low byte first, as WAV files need: 0x1234 becomes 34 12.
void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// Low half first, so 8000 (0x00001F40) becomes 40 1F 00 00.
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

ScratchHome::ScratchHome() {
    // mkdtemp replaces the XXXXXX inside this string, so pattern holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "favplayer-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "no temporary directory";
    }
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/config");
    std::filesystem::create_directories(root_ + "/data");
    std::filesystem::create_directories(root_ + "/runtime");
    // The XDG rules ask for a runtime directory that only its owner can access.
    std::filesystem::permissions(root_ + "/runtime", std::filesystem::perms::owner_all);
    Remember("XDG_CONFIG_HOME", &oldConfig_, &hadConfig_);
    Remember("XDG_DATA_HOME", &oldData_, &hadData_);
    Remember("XDG_RUNTIME_DIR", &oldRuntime_, &hadRuntime_);
    Remember("XDG_STATE_HOME", &oldState_, &hadState_);
    // Unlike the other three, the state folder is only named here and not created.
    setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
}

ScratchHome::~ScratchHome() {
    Restore("XDG_CONFIG_HOME", oldConfig_, hadConfig_);
    Restore("XDG_DATA_HOME", oldData_, hadData_);
    Restore("XDG_RUNTIME_DIR", oldRuntime_, hadRuntime_);
    Restore("XDG_STATE_HOME", oldState_, hadState_);
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

std::string ScratchHome::SettingsFile() const {
    return root_ + "/config/favplayer/favplayer.conf";
}

std::string ScratchHome::FavoritesDirectory() const {
    return root_ + "/data/favplayer/";
}

// Creates missing parent folders and replaces an existing file. Binary mode writes the bytes
// unchanged.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Builds one Preset block per favorite, in the order given, with each text inserted as it is. An
// empty list still gives the outer Presets element.
std::string PresetFile(const std::vector<FavoriteText>& favorites) {
    std::string text = "<Presets>\r\n";
    for (const FavoriteText& f : favorites) {
        text += " <Preset>\r\n";
        text += "  <Var Title=\"" + f.title + "\"/>\r\n";
        text += "  <Var Category=\"" + f.folder + "\"/>\r\n";
        text += "  <Var URL=\"" + f.url + "\"/>\r\n";
        text += "  <Var Image=\"3\"/>\r\n";
        // Without a start text the whole StartAt line is left out, not written with an empty
        // value.
        if (!f.start.empty()) {
            text += "  <Var StartAt=\"" + f.start + "\"/>\r\n";
        }
        text += "  <Var ClipNum=\"" + std::to_string(f.clip) + "\"/>\r\n";
        text += " </Preset>\r\n";
    }
    return text + "</Presets>\r\n";
}

void WriteWav(const std::string& path, unsigned milliseconds, unsigned rate) {
    // Multiplied in 64 bits, as 44100 * 100000 would overflow 32. At 8000 Hz, 1000 ms gives 8000
    // samples.
    const uint32_t samples =
        static_cast<uint32_t>(static_cast<uint64_t>(rate) * milliseconds / 1000);
    std::string wav = "RIFF";
    // Counts everything after this field: 36 header bytes plus two per sample, so 8000 samples
    // give 16036.
    Put32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 1);  // mono
    Put32(wav, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // mono 16-bit and must agree.
    Put32(wav, rate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A step of 0.25 radians repeats about every 25 samples, near 318 Hz at a rate of 8000.
        // Going through int16_t keeps the sign bits of the negative half.
        Put16(wav, static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.25))));
    }
    WriteFile(path, wav);
}

std::string GstLaunch(const std::string& pipeline, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-e")};
    // Splits the description into arguments without a shell. The path is added afterwards as an
    // argument of its own, so this split can't break it at a space.
    arguments += QProcess::splitCommand(QString::fromStdString(pipeline));
    arguments << QStringLiteral("!") << QStringLiteral("filesink")
              << QStringLiteral("location=") + QString::fromStdString(path);
    process.start(QStringLiteral("gst-launch-1.0"), arguments);
    if (!process.waitForStarted(10000)) {
        return "gst-launch-1.0 did not start (scripts/setup installs gstreamer1.0-tools)";
    }
    // Running over 60 seconds, crashing and a non-zero exit code all count as failure. The merged
    // channels put the tool's error output into the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return "gst-launch-1.0 " + pipeline + " failed: " + process.readAll().toStdString();
    }
    return std::string();
}

std::string GstRunWithFileTitle(const std::string& pipeline, const std::string& path,
                                const std::string& title) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!gst_init_check(nullptr, nullptr, nullptr)) {
        return "GStreamer does not start";
    }
    GError* error = nullptr;
    GstElement* bin =
        gst_parse_launch((pipeline + " ! filesink location=\"" + path + "\"").c_str(), &error);
    // gst_parse_launch can return a pipeline and an error together, so either sign counts as
    // failure and both are freed.
    if (bin == nullptr || error != nullptr) {
        std::string why = error != nullptr ? error->message : "no pipeline";
        g_clear_error(&error);
        if (bin != nullptr) {
            gst_object_unref(bin);
        }
        return pipeline + ": " + why;
    }
    std::string result;
    // Returns a reference of its own, which is given back below whether or not the element takes
    // tags.
    GstElement* muxer = gst_bin_get_by_name(GST_BIN(bin), "mux");
    if (muxer == nullptr || !GST_IS_TAG_SETTER(muxer)) {
        result = "no muxer named mux that takes tags";
    } else {
        GstTagList* tags = gst_tag_list_new(GST_TAG_TITLE, title.c_str(), nullptr);
        // Merged before the pipeline starts, so the muxer has the title when it begins writing the
        // file.
        gst_tag_setter_merge_tags(GST_TAG_SETTER(muxer), tags, GST_TAG_MERGE_REPLACE);
        gst_tag_list_unref(tags);
        gst_element_set_state(bin, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(bin);
        GstMessage* end = gst_bus_timed_pop_filtered(
            bus, 60 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        // A null message means that 60 seconds passed with neither end of stream nor error.
        if (end == nullptr || GST_MESSAGE_TYPE(end) != GST_MESSAGE_EOS) {
            result = pipeline + ": did not run to its end";
        }
        if (end != nullptr) {
            gst_message_unref(end);
        }
        gst_object_unref(bus);
        // An element has to be back in the NULL state before its last reference is dropped; this
        // also stops the pipeline after an error or a timeout.
        gst_element_set_state(bin, GST_STATE_NULL);
    }
    if (muxer != nullptr) {
        gst_object_unref(muxer);
    }
    gst_object_unref(bin);
    return result;
}

// Alternates between Qt's events and the posted messages, since handling one kind can create the
// other. The limit of 20 rounds ends it even if messages keep producing new ones.
void Pump() {
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const int delivered = MJTestProcessPostedMessages();
        if (delivered == 0 && MJTestPendingPostedMessages() == 0) {
            // One last pass for Qt events posted while the message queue was being checked.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return;
        }
    }
}

// Tests done() before the first pass, so a condition that already holds returns at once, and again
// at the end, so one met during the last pass still counts. Each pass sleeps 5 ms to avoid a busy
// loop.
bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        MJGuiProcessPendingEvents();
        QThread::msleep(5);
    }
    return done();
}

}  // namespace player_test
