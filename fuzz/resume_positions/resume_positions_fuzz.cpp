// Feeds arbitrary bytes to the reader of the resume positions file. Whatever the bytes, the
// places read name each clip once, within the limits, at most the number the file keeps; and
// what is read, written out again, reads back the same.
#include <QByteArray>
#include <QSet>
#include <cstdint>
#include <cstdlib>

#include "resume/ResumePositions.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<ResumePositions::Place> places = ResumePositions::Parse(bytes);
    Check(places.size() <= ResumePositions::kMaxClips);
    QSet<QString> clips;
    for (const ResumePositions::Place& place : places) {
        Check(!place.clip.isEmpty());
        Check(!clips.contains(place.clip));
        clips.insert(place.clip);
    }
    Check(ResumePositions::Parse(ResumePositions::Format(places)) == places);
    return 0;
}
