// What the desktop's media controls (MPRIS) see of the player and may ask of it. The service
// on the session bus speaks the protocol; a target answers in the player's own terms.
#pragma once

#include <QString>
#include <cstdint>

struct MprisState {
    enum class Status { Stopped, Paused, Playing };
    Status status = Status::Stopped;
    // Changes whenever another clip is opened; 0 while there is none.
    std::uint64_t track = 0;
    QString title;
    QString url;
    std::int64_t lengthUs = 0;  // 0: no length (a live stream, or nothing open)
    double volume = 1.0;        // 0.0 to 1.0
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;

    bool operator==(const MprisState&) const = default;
};

class MprisTarget {
public:
    virtual MprisState State() const = 0;
    virtual std::int64_t PositionUs() const = 0;

    virtual void Raise() = 0;
    virtual void Quit() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void PlayPause() = 0;
    virtual void Stop() = 0;
    virtual void Next() = 0;
    virtual void Previous() = 0;
    // positionUs is within the clip's length (the service checks).
    virtual void SeekTo(std::int64_t positionUs) = 0;
    // 0.0 to 1.0 (the service clamps).
    virtual void SetVolume(double volume) = 0;
    virtual void OpenUri(const QString& uri) = 0;

protected:
    ~MprisTarget() = default;
};
