// The program's media backend: Qt Multimedia on GStreamer (QMediaPlayer, QAudioOutput and a
// QVideoWidget for the video). A local file is also probed with GStreamer itself (MediaProbe),
// on a thread of its own, for its title and the streams without a decoder.
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/MediaBackend.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class QtMediaBackend final : public QObject, public MediaBackend {
public:
    // Chooses the GStreamer backend of Qt Multimedia unless QT_MEDIA_BACKEND names another one;
    // it must be called before the first media object is made (the constructor does).
    static void SelectGStreamer();

    QtMediaBackend();
    ~QtMediaBackend() override;

    void SetListener(MediaBackendListener* listener) override { listener_ = listener; }
    void Load(const MediaSource& source) override;
    void Unload() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek(DWORD positionMs) override;
    DWORD Position() const override;
    void SetVolume(int percent) override;
    QWidget* VideoView() override;
    bool HasVideo() const override;

private:
    // Runs report from the message loop unless the source changed before.
    void Later(std::function<void()> report);
    void OnStatus(int status);
    void OnError(int error, const QString& text);
    void OnMetaData();
    // Seeks to pendingSeek_ once the media can take it.
    void ApplyPendingSeek();
    void StartProbe(const std::string& path);
    // Cancels the probe running, if any, and waits for its thread.
    void StopProbe();
    void OnProbed(const std::string& title, const std::string& problem);

    MediaBackendListener* listener_ = nullptr;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> audio_;
    QPointer<QVideoWidget> video_;
    bool localSource_ = false;
    bool loadReported_ = false;
    unsigned generation_ = 0;  // counts the sources given; reports of earlier ones are dropped
    QString name_;             // of the source, for error texts
    std::optional<DWORD> pendingSeek_;
    std::thread probe_;
    std::shared_ptr<std::atomic<bool>> probeCancelled_;
    QString probedTitle_;  // a local file's title: the probe's, not Qt's (see MediaProbe)
};
