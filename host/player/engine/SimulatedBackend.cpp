/*
 * Plays made-up clips with a clock and two one-shot timers. Load picks the clip for a location and
 * starts the load timer, FinishLoading reports it and starts the clock if Play was asked for
 * meanwhile, and the end timer leads to ReachEnd. While playing, the position is basePosition_
 * plus the time since startedAt_; otherwise it is basePosition_ alone. The control calls also
 * record themselves in calls_, in order.
 */
#include "engine/SimulatedBackend.h"

#include <algorithm>
#include <chrono>

#include "engine/CallbackTimer.h"
#include "mjgui/Testing.h"

namespace {

// The toolkit's time: the manual clock while a test drives it, the steady clock otherwise.
DWORD Now() {
    if (MJTestIsManualClock()) {
        return MJTestGetClock();
    }
    using namespace std::chrono;
    // The cast wraps about every 49.7 days, but the unsigned difference in Position still holds:
    // from 4294967290 to 10 is 16 ms.
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

SimulatedBackend::SimulatedBackend()
    : loadTimer_(std::make_unique<CallbackTimer>(0, MJTIMER_ONE_SHOT, [this] { FinishLoading(); })),
      endTimer_(std::make_unique<CallbackTimer>(0, MJTIMER_ONE_SHOT, [this] { ReachEnd(); })) {}

SimulatedBackend::~SimulatedBackend() = default;

void SimulatedBackend::SetClip(const std::string& location, const SimulatedClip& clip) {
    clips_[location] = clip;
}

void SimulatedBackend::SetDefaultClip(const SimulatedClip& clip) {
    defaultClip_ = clip;
}

void SimulatedBackend::Load(const MediaSource& source) {
    calls_.push_back("load " + source.location);
    // Halted before clip_ is replaced, since the position is still worked out with the old clip's
    // length.
    HaltClock();
    auto found = clips_.find(source.location);
    clip_ = found != clips_.end() ? found->second : defaultClip_;
    hasSource_ = true;
    loaded_ = false;
    playWanted_ = false;
    basePosition_ = 0;
    loadTimer_->Start(clip_.loadMs);
}

void SimulatedBackend::FinishLoading() {
    if (!hasSource_ || listener_ == nullptr) {
        return;
    }
    if (clip_.error != S_OK) {
        // Cleared before the report, so that a Load made from inside it is not undone.
        hasSource_ = false;
        listener_->OnMediaError(clip_.error, clip_.errorText);
        return;
    }
    loaded_ = true;
    if (!clip_.title.empty() || !clip_.secondTitle.empty()) {
        listener_->OnTitlesChanged(clip_.title, clip_.secondTitle);
    }
    listener_->OnMediaLoaded(clip_.lengthMs);
    // The listener may have called Unload from OnMediaLoaded, so the source is checked again.
    if (!clip_.problem.empty() && hasSource_) {
        listener_->OnMediaProblem(clip_.problem);
    }
    // A Play from inside the reports above has already started the clock.
    if (playWanted_ && !playing_) {
        StartClock();
    }
}

void SimulatedBackend::Unload() {
    calls_.push_back("unload");
    loadTimer_->Stop();
    HaltClock();
    hasSource_ = false;
    loaded_ = false;
    playWanted_ = false;
    basePosition_ = 0;
}

void SimulatedBackend::Play() {
    calls_.push_back("play");
    // Before loading has finished this just notes the wish, which FinishLoading carries out.
    playWanted_ = true;
    if (loaded_ && !playing_) {
        StartClock();
    }
}

void SimulatedBackend::Pause() {
    calls_.push_back("pause");
    playWanted_ = false;
    HaltClock();
}

void SimulatedBackend::Stop() {
    calls_.push_back("stop");
    playWanted_ = false;
    HaltClock();
    basePosition_ = 0;
}

void SimulatedBackend::Seek(DWORD positionMs) {
    calls_.push_back("seek " + std::to_string(positionMs));
    // Read first, because HaltClock clears playing_.
    const bool wasPlaying = playing_;
    HaltClock();
    basePosition_ = clip_.lengthMs > 0 ? std::min(positionMs, clip_.lengthMs) : positionMs;
    if (wasPlaying) {
        StartClock();
    }
}

DWORD SimulatedBackend::Position() const {
    DWORD position = basePosition_;
    if (playing_) {
        position += Now() - startedAt_;
    }
    // The end timer may fire a little late, so the position is held at the length. A length of 0
    // means no end and no limit.
    return clip_.lengthMs > 0 ? std::min(position, clip_.lengthMs) : position;
}

void SimulatedBackend::StartClock() {
    if (clip_.lengthMs > 0 && basePosition_ >= clip_.lengthMs) {
        basePosition_ = 0;  // playing again after the end starts over
    }
    playing_ = true;
    startedAt_ = Now();
    if (clip_.lengthMs > 0) {
        // The timer covers what is left: from 45000 in a clip of 60000 ms it runs 15000.
        endTimer_->Start(clip_.lengthMs - basePosition_);
    }
}

void SimulatedBackend::HaltClock() {
    if (playing_) {
        // Position adds the elapsed time just while playing_ is true, so the order of these two
        // lines matters.
        basePosition_ = Position();
        playing_ = false;
    }
    endTimer_->Stop();
}

void SimulatedBackend::ReachEnd() {
    if (!playing_) {
        return;
    }
    // The state is settled before the listener hears of it, so a Play from inside OnEndOfMedia
    // finds the clip at its end and StartClock begins again at 0.
    playing_ = false;
    basePosition_ = clip_.lengthMs;
    playWanted_ = false;
    if (listener_ != nullptr) {
        listener_->OnEndOfMedia();
    }
}
