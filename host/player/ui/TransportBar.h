// The row of transport controls under the video: open file, open URL, play/pause, stop, the
// seek slider (a click jumps to the place clicked), position and length, the speaker button
// that mutes, and the volume.
#pragma once

#include <QWidget>
#include <functional>

#include "mjplatform/types.h"

class QLabel;
class QSlider;
class QToolButton;

class TransportBar final : public QWidget {
public:
    struct Actions {
        std::function<void()> openFile, openUrl, playPause, stop;
        std::function<void(DWORD positionMs)> seek;
        std::function<void(int percent)> volume;
        std::function<void(bool muted)> mute;
    };

    TransportBar(Actions actions, QWidget* parent);

    // The state shown: whether a clip is playing (the play button then pauses), whether one is
    // open, and whether it can be positioned.
    void ShowState(bool playing, bool hasClip, bool seekable);
    void ShowTime(DWORD positionMs, DWORD lengthMs);
    void ShowVolume(int percent);
    int VolumeShown() const;
    // Mutes or unmutes, as the speaker button does.
    void SetMuted(bool muted);
    bool IsMuted() const;

    // "mm:ss", or "h:mm:ss" from an hour on.
    static QString TimeText(DWORD milliseconds);

    QToolButton* PlayButton() const { return play_; }
    QSlider* SeekSlider() const { return seek_; }
    QLabel* TimeLabel() const { return time_; }
    QSlider* VolumeSlider() const { return volume_; }
    QToolButton* MuteButton() const { return mute_; }

private:
    Actions actions_;
    QToolButton* open_;
    QToolButton* openUrl_;
    QToolButton* play_;
    QToolButton* stop_;
    QSlider* seek_;
    QLabel* time_;
    QToolButton* mute_;
    QSlider* volume_;
};
