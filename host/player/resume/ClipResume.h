// Resuming where the user left off: when a clip stops (by Stop, at its end, for another clip,
// or at quit) more than 30 s into it and more than 30 s before its end, its place is kept;
// otherwise it is forgotten. The next start of the clip begins at the kept place, except for a
// favorite saved with a start position of its own (that is the place the user chose) and
// while Play All or Scan goes through a folder.
#pragma once

#include <QString>
#include <optional>

#include "mjplatform/types.h"

class ResumePositions;

class ClipResume {
public:
    static constexpr DWORD kMarginMs = 30000;

    explicit ClipResume(ResumePositions& positions) : positions_(positions) {}

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // A clip starts opening; the place to start it at, if it resumes.
    std::optional<DWORD> Opening(const QString& clip, bool ownStart, bool sequence);
    // Where the clip that plays is now, and its length (0: none, as for a live stream).
    void At(DWORD positionMs, DWORD lengthMs);
    void Stopped();

private:
    ResumePositions& positions_;
    bool enabled_ = true;
    QString clip_;
    DWORD positionMs_ = 0;
    DWORD lengthMs_ = 0;
};
