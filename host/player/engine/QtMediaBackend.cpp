/*
 * Drives a QMediaPlayer and turns its signals into listener reports. Signals pass through Later,
 * which queues them stamped with generation_; Load, Unload and a failure raise that count, so what
 * was queued for an earlier source is dropped. For a local file a second thread runs the probe and
 * posts its findings back through a queued call with the same stamp. The player, the listener and
 * the pending seek are used on the backend's own thread alone; what the two threads share while
 * the probe runs is the cancel flag.
 */
#include "engine/QtMediaBackend.h"

#include <algorithm>

#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

#include "engine/HostPlayer.h"
#include "engine/MediaProbe.h"
#include "mjgui/HostBridge.h"

namespace {

DWORD Milliseconds(qint64 value) {
    // Clamps instead of wrapping: an unknown or negative time gives 0, and anything past
    // 4294967295 ms (about 49.7 days) stays at that limit.
    return value <= 0 ? 0 : value > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(value);
}

// How long a probe may take to reach the first frame of a file.
constexpr int kProbeTimeoutMs = 10000;

}  // namespace

void QtMediaBackend::SelectGStreamer() {
    // A variable that is set but empty counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    }
}

QtMediaBackend::QtMediaBackend() {
    SelectGStreamer();
    player_ = std::make_unique<QMediaPlayer>();
    audio_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(audio_.get());
    video_ = new QVideoWidget;
    player_->setVideoOutput(video_.data());
    // Every report is queued, so that it arrives from the message loop and never inside the
    // call that caused it, and dropped when the source changed in between.
    connect(
        player_.get(), &QMediaPlayer::mediaStatusChanged, this,
        [this](QMediaPlayer::MediaStatus status) { Later([this, status] { OnStatus(status); }); });
    connect(player_.get(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                Later([this, error, text] { OnError(error, text); });
            });
    connect(player_.get(), &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        Later([this, duration] {
            ApplyPendingSeek();
            // Before the load is reported a new duration just gives a waiting seek another try, as
            // OnMediaLoaded carries the length itself.
            if (loadReported_ && listener_ != nullptr) {
                listener_->OnLengthChanged(Milliseconds(duration));
            }
        });
    });
    // Duration and seekability can come in either order, so a change of either one tries the
    // waiting seek again.
    connect(player_.get(), &QMediaPlayer::seekableChanged, this,
            [this] { Later([this] { ApplyPendingSeek(); }); });
    connect(player_.get(), &QMediaPlayer::metaDataChanged, this,
            [this] { Later([this] { OnMetaData(); }); });
}

QtMediaBackend::~QtMediaBackend() {
    // The probe's thread posts to this object, so it has to end before anything is taken down.
    StopProbe();
    player_->stop();
    // audio_ is declared after player_ and so destroyed before it; the player must let go of its
    // outputs first.
    player_->setVideoOutput(nullptr);
    player_->setAudioOutput(nullptr);
    // The widget has no parent at first, but the window's layout may adopt it and delete it. The
    // QPointer is then null and this does nothing.
    delete video_.data();
}

void QtMediaBackend::Later(std::function<void()> report) {
    // The count is taken when the signal comes, not when the report runs: a signal of source 4
    // that is still queued when Load makes the count 5 is dropped.
    const unsigned generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, report = std::move(report)] {
            if (generation == generation_) {
                report();
            }
        },
        Qt::QueuedConnection);
}

void QtMediaBackend::Load(const MediaSource& source) {
    // Raised before setSource, so that whatever the player signals from inside that call is
    // already stamped for the new source.
    ++generation_;
    pendingSeek_.reset();
    StopProbe();
    probedTitle_.clear();
    localSource_ = source.kind == MediaSource::LocalFile;
    loadReported_ = false;
    QUrl url;
    if (localSource_) {
        const QString path = QFile::decodeName(QByteArray::fromStdString(source.location));
        url = QUrl::fromLocalFile(path);
        name_ = QFileInfo(path).fileName();
    } else {
        url = QUrl(MJTextFromAnsi(source.location.c_str()), QUrl::TolerantMode);
        name_ = url.toDisplayString();
    }
    player_->setSource(url);
    if (localSource_) {
        // The probe gets the path's original bytes, not the decoded text that Qt uses.
        StartProbe(source.location);
    }
}

void QtMediaBackend::StartProbe(const std::string& path) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // Both sides hold the flag, so the probe's copy stays valid after StopProbe lets go of this
    // one.
    probeCancelled_ = cancelled;
    const unsigned generation = generation_;
    // Assigning to a thread that is still joinable would end the program, so StopProbe must have
    // run first, as it does in Load. The generation is copied here because the new thread must not
    // read the member.
    probe_ = std::thread([this, path, cancelled, generation] {
        const MediaFacts facts = ProbeMediaFile(path, *cancelled, kProbeTimeoutMs);
        // A cancelled probe may hold half its facts, so it posts none.
        if (cancelled->load()) {
            return;
        }
        const std::string problem = MissingDecoderText(facts.missingDecoders);
        // To the backend's thread; a report for an earlier source is dropped there, and one
        // still queued when the backend goes is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, title = facts.title, problem] {
                if (generation == generation_) {
                    OnProbed(title, problem);
                }
            },
            Qt::QueuedConnection);
    });
}

void QtMediaBackend::StopProbe() {
    // A thread that has finished is still joinable until it is joined, so this also cleans up
    // after a probe that ran to its end. The flag is set before the join; otherwise the caller
    // could be held for the probe's whole timeout. Even so the call blocks until the probe has
    // noticed the flag and shut its pipeline down.
    if (probe_.joinable()) {
        probeCancelled_->store(true);
        probe_.join();
    }
    probeCancelled_.reset();
}

void QtMediaBackend::OnProbed(const std::string& title, const std::string& problem) {
    probedTitle_ = QString::fromStdString(title);
    // Titles sent for a local file before this point had an empty title, so they are sent again
    // now that the probe's is known. With a probe that found none, the title stays empty.
    OnMetaData();
    if (!problem.empty() && listener_ != nullptr) {
        listener_->OnMediaProblem(MJTextToAnsi(QString::fromStdString(problem)));
    }
}

void QtMediaBackend::Unload() {
    ++generation_;
    pendingSeek_.reset();
    StopProbe();
    loadReported_ = false;
    player_->stop();
    player_->setSource(QUrl());
}

void QtMediaBackend::Play() {
    player_->play();
}

void QtMediaBackend::Pause() {
    player_->pause();
}

void QtMediaBackend::Stop() {
    // A seek still waiting would otherwise be applied later and move playback away from the start.
    pendingSeek_.reset();
    player_->stop();
}

// GStreamer drops a seek asked for before the media is seekable with a known duration: an MP3
// of constant bit rate without a Xing header has neither when it has loaded, only once it
// plays a little. Such a seek waits until both are there.
void QtMediaBackend::Seek(DWORD positionMs) {
    pendingSeek_ = positionMs;
    ApplyPendingSeek();
}

// Called from Seek and again whenever duration or seekability changes, so a seek that came too
// early is kept until one of these calls finds both. Just the latest one is kept: each Seek
// replaces the one before.
void QtMediaBackend::ApplyPendingSeek() {
    if (!pendingSeek_ || !player_->isSeekable() || player_->duration() <= 0) {
        return;
    }
    // A seek to 90000 in a clip of 60000 ms goes to 60000.
    const qint64 position = std::min<qint64>(*pendingSeek_, player_->duration());
    pendingSeek_.reset();
    player_->setPosition(position);
}

DWORD QtMediaBackend::Position() const {
    // While a seek waits, the wanted position is reported: after an early Seek(30000) the caller
    // reads 30000, not the place where the player still is.
    return pendingSeek_ ? *pendingSeek_ : Milliseconds(player_->position());
}

void QtMediaBackend::SetVolume(int percent) {
    // Percent maps linearly to Qt's 0 to 1: 35 gives 0.35, and 150 is held at 1.
    audio_->setVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
}

QWidget* QtMediaBackend::VideoView() {
    return video_.data();
}

bool QtMediaBackend::HasVideo() const {
    return player_->hasVideo();
}

void QtMediaBackend::OnStatus(int status) {
    if (listener_ == nullptr) {
        return;
    }
    switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            // Any of these three states can be the first one seen, and a stream may pass through
            // them repeatedly. The flag keeps it to one OnMediaLoaded for each Load, with the
            // titles sent just before it.
            if (!loadReported_) {
                loadReported_ = true;
                OnMetaData();
                listener_->OnMediaLoaded(Milliseconds(player_->duration()));
            }
            // Playing and still not seekable: a live stream, which never takes the seek; its
            // position is where it plays.
            if (status == QMediaPlayer::BufferedMedia && !player_->isSeekable()) {
                pendingSeek_.reset();
            }
            break;
        case QMediaPlayer::EndOfMedia:
            listener_->OnEndOfMedia();
            break;
        case QMediaPlayer::InvalidMedia:
            // When the player has an error set, errorOccurred brings it to OnError; reporting here
            // too would tell the user twice.
            if (player_->error() == QMediaPlayer::NoError) {
                OnError(QMediaPlayer::FormatError, QStringLiteral("not a media file"));
            }
            break;
        default:
            break;
    }
}

void QtMediaBackend::OnError(int error, const QString& text) {
    if (listener_ == nullptr) {
        return;
    }
    HRESULT code = E_FAIL;
    switch (error) {
        case QMediaPlayer::ResourceError:
            // Qt uses this one error for a file that cannot be opened and for a stream that cannot
            // be reached, so the kind of source decides the code.
            code = localSource_ ? HOST_E_FILE_NOT_FOUND : HOST_E_NETWORK;
            break;
        case QMediaPlayer::FormatError:
            code = HOST_E_MEDIA_FORMAT;
            break;
        case QMediaPlayer::NetworkError:
            code = HOST_E_NETWORK;
            break;
        case QMediaPlayer::AccessDeniedError:
            code = HOST_E_ACCESS_DENIED;
            break;
        default:
            break;
    }
    const QString message = QStringLiteral("Cannot play %1: %2").arg(name_, text);
    // Raising the count drops other reports still queued for the failed source, the probe's
    // included. The listener comes last because it may call Load from inside the report; clearing
    // the source after that would throw the new one away.
    ++generation_;
    player_->setSource(QUrl());
    listener_->OnMediaError(code, MJTextToAnsi(message));
}

void QtMediaBackend::OnMetaData() {
    if (listener_ == nullptr) {
        return;
    }
    const QMediaMetaData data = player_->metaData();
    QString second = data.stringValue(QMediaMetaData::Publisher);
    // The second title is the publisher, or the album when no publisher is named.
    if (second.isEmpty()) {
        second = data.stringValue(QMediaMetaData::AlbumTitle);
    }
    // Qt's title of a file may be a track's name; the probe's is the file's own.
    const QString title = localSource_ ? probedTitle_ : data.stringValue(QMediaMetaData::Title);
    listener_->OnTitlesChanged(MJTextToAnsi(title), MJTextToAnsi(second));
}
