/*
 * Keeps a list of places in memory, oldest first, and mirrors it to a text file. The constructor
 * loads the file once through Parse; afterwards Find answers from the list alone, while Remember
 * and Forget change the list and write the whole file anew through Save and Format. The order of
 * the list is its age, which decides what goes when there are too many.
 */
#include "resume/ResumePositions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace {

constexpr char kFileName[] = "resume-positions";
constexpr qsizetype kMaxClipBytes = 4096;
constexpr int kMaxPositionDigits = 10;
// What the address keeps as it is; everything else (the separators of the file among it) is
// percent-encoded.
const QByteArray kPlainInAddress = "/:@!$&'()*+,;=?#[]~-._";

// Takes digits only, so a sign or a space makes the line unreadable. Ten digits make at most
// 9999999999, which cannot overflow the sum; what exceeds 32 bits is refused afterwards.
bool ReadPosition(QByteArrayView digits, DWORD* positionMs) {
    if (digits.isEmpty() || digits.size() > kMaxPositionDigits) {
        return false;
    }
    unsigned long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull) {
        return false;
    }
    *positionMs = static_cast<DWORD>(value);
    return true;
}

}  // namespace

ResumePositions::ResumePositions(QString path) : path_(std::move(path)) {
    QFile file(path_);
    // Only a regular file of a sensible size: a FIFO or a device would hang or feed for ever.
    const QFileInfo info(path_);
    if (!info.isFile() || info.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    places_ = Parse(file.read(kMaxFileBytes));
}

QString ResumePositions::DefaultFilePath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        state = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/favplayer/") + QLatin1String(kFileName);
}

std::vector<ResumePositions::Place> ResumePositions::Parse(const QByteArray& bytes) {
    std::vector<Place> places;
    for (const QByteArray& line : bytes.split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        // A tab at 0 means an empty position, -1 no tab at all.
        if (tab <= 0) {
            continue;
        }
        Place place;
        const QByteArray encoded = line.mid(tab + 1);
        if (!ReadPosition(QByteArrayView(line).first(tab), &place.positionMs) ||
            encoded.isEmpty() || encoded.size() > kMaxClipBytes) {
            continue;
        }
        place.clip = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
        places.push_back(std::move(place));
    }
    // A clip named twice counts once, where it was named last.
    std::vector<Place> unique;
    // Walking backwards meets the newest first, so both the limit and a repeated clip drop the
    // older lines: A, B, A gives B, A after the reversal.
    QSet<QString> seen;
    for (auto it = places.rbegin(); it != places.rend() && unique.size() < kMaxClips; ++it) {
        if (!seen.contains(it->clip)) {
            seen.insert(it->clip);
            unique.push_back(*it);
        }
    }
    std::reverse(unique.begin(), unique.end());
    return unique;
}

QByteArray ResumePositions::Format(const std::vector<Place>& places) {
    QByteArray bytes;
    for (const Place& place : places) {
        bytes += QByteArray::number(place.positionMs);
        bytes += '\t';
        bytes += place.clip.toUtf8().toPercentEncoding(kPlainInAddress);
        bytes += '\n';
    }
    return bytes;
}

std::optional<DWORD> ResumePositions::Find(const QString& clip) const {
    for (const Place& place : places_) {
        if (place.clip == clip) {
            return place.positionMs;
        }
    }
    return std::nullopt;
}

bool ResumePositions::Remember(const QString& clip, DWORD positionMs) {
    // Erasing first moves a clip that is already known to the newest end, so that it is not
    // dropped as old.
    std::erase_if(places_, [&](const Place& place) { return place.clip == clip; });
    places_.push_back({clip, positionMs});
    if (places_.size() > kMaxClips) {
        places_.erase(places_.begin(), places_.begin() + (places_.size() - kMaxClips));
    }
    return Save();
}

bool ResumePositions::Forget(const QString& clip) {
    // With nothing erased the file is still right and is not written.
    if (std::erase_if(places_, [&](const Place& place) { return place.clip == clip; }) == 0) {
        return true;
    }
    return Save();
}

bool ResumePositions::Save() const {
    if (path_.isEmpty()) {
        return true;
    }
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the old file whole and commit returns false.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(Format(places_));
    return file.commit();
}
