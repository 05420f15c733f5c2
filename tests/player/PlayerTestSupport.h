// Shared by the player's tests: the application object the player needs, a scratch home whose
// configuration and data directories ($XDG_CONFIG_HOME, $XDG_DATA_HOME) are temporary folders,
// favorites files and WAV clips written by the tests themselves, and a way to let the player's
// message loop run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace player_test {

// A temporary folder with config/, data/ and runtime/ in it, named by XDG_CONFIG_HOME,
// XDG_DATA_HOME and XDG_RUNTIME_DIR while the object lives (a player started then is the only
// one of its runtime directory); removed with everything in it afterwards.
class ScratchHome {
public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    const std::string& Root() const { return root_; }
    // $XDG_CONFIG_HOME/favplayer/favplayer.conf and $XDG_DATA_HOME/favplayer/ (with the
    // trailing separator).
    std::string SettingsFile() const;
    std::string FavoritesDirectory() const;
    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

private:
    std::string root_;
    std::string oldConfig_, oldData_, oldRuntime_, oldState_;
    bool hadConfig_, hadData_, hadRuntime_, hadState_;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

// One favorite as a preset file block; start is the StartAt text ("" for none).
struct FavoriteText {
    std::string title, folder, url, start;
    int clip = 0;
};
// The bytes of a Favorites.pre holding those favorites.
std::string PresetFile(const std::vector<FavoriteText>& favorites);

// A mono 16-bit PCM WAV of the given length: a quiet tone.
void WriteWav(const std::string& path, unsigned milliseconds, unsigned rate = 8000);

// Delivers window events, posted messages and due timers until nothing is waiting.
// Writes the media file path with gst-launch-1.0: pipeline is the description of what goes into
// the file sink (ending in the muxer or encoder), with no quoted spaces. Returns "" when done,
// else what went wrong.
std::string GstLaunch(const std::string& pipeline, const std::string& path);
// The same in this process, with title set on the element named "mux" as the tag of the whole
// file (a muxer's own tags, which gst-launch-1.0 cannot set).
std::string GstRunWithFileTitle(const std::string& pipeline, const std::string& path,
                                const std::string& title);

void Pump();
// Runs the message loop on the real clock until done() holds or timeoutMs passed; returns
// done().
bool RunUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace player_test
