/*
 * Notes the latest position reported for the open clip and, when it stops, has ResumePositions
 * keep or forget it; Opening looks it up.
 */
#include "resume/ClipResume.h"

#include "resume/ResumePositions.h"

std::optional<DWORD> ClipResume::Opening(const QString& clip, bool ownStart, bool sequence) {
    clip_ = clip;
    positionMs_ = 0;
    lengthMs_ = 0;
    if (!enabled_ || ownStart || sequence || clip.isEmpty()) {
        return std::nullopt;
    }
    return positions_.Find(clip);
}

void ClipResume::At(DWORD positionMs, DWORD lengthMs) {
    positionMs_ = positionMs;
    lengthMs_ = lengthMs;
}

void ClipResume::Stopped() {
    if (!enabled_ || clip_.isEmpty() || lengthMs_ == 0) {
        return;  // nothing to keep of a live stream
    }
    // At a length of 100000, positions 30001 to 69999 are kept; clips up to 60000 long never are.
    if (positionMs_ > kMarginMs && positionMs_ + kMarginMs < lengthMs_) {
        positions_.Remember(clip_, positionMs_);
    } else {
        positions_.Forget(clip_);
    }
    positionMs_ = 0;
}
