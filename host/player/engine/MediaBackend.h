// What plays media for the player: the Qt Multimedia backend in the program, a simulated one in
// tests. The player (HostPlayer) drives a backend and hears from it through its listener; every
// report arrives later from the message loop, never inside the call that caused it.
#pragma once

#include <string>

#include "engine/MediaSource.h"
#include "mjplatform/types.h"

class QWidget;

class MediaBackendListener {
public:
    // The source given to Load is ready; its length in milliseconds, 0 when it has none (a live
    // stream). Titles are empty when the media names none.
    virtual void OnMediaLoaded(DWORD lengthMs) = 0;
    // The length became known or changed after loading.
    virtual void OnLengthChanged(DWORD lengthMs) = 0;
    virtual void OnTitlesChanged(const std::string& title, const std::string& secondTitle) = 0;
    // Playback reached the end of the media and stopped.
    virtual void OnEndOfMedia() = 0;
    // The source cannot be played; text says why, for the user.
    virtual void OnMediaError(HRESULT code, const std::string& text) = 0;
    // The source plays, but not all of it: text says what is left out ("No decoder for H.264
    // video"), for the user.
    virtual void OnMediaProblem(const std::string& text) = 0;

protected:
    ~MediaBackendListener() = default;
};

class MediaBackend {
public:
    virtual ~MediaBackend() = default;

    virtual void SetListener(MediaBackendListener* listener) = 0;
    // Starts loading a source, dropping the current one; OnMediaLoaded or OnMediaError follows.
    virtual void Load(const MediaSource& source) = 0;
    // Drops the current source without a report.
    virtual void Unload() = 0;
    // Play before the source has loaded starts it once it has.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Stops and goes back to the start, without a report.
    virtual void Stop() = 0;
    virtual void Seek(DWORD positionMs) = 0;
    virtual DWORD Position() const = 0;
    virtual void SetVolume(int percent) = 0;
    // The widget that shows the video, null for a backend without one; the window takes it
    // into its layout.
    virtual QWidget* VideoView() = 0;
    virtual bool HasVideo() const = 0;
};
