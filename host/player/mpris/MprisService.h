// favplayer on the session bus as an MPRIS 2 media player, so that media keys, the desktop's
// media controls and tools such as playerctl drive it. Without a session bus nothing is
// registered and nothing is said.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "mpris/MprisTarget.h"

class QObject;
class MprisPlayerAdaptor;

class MprisService {
public:
    explicit MprisService(MprisTarget& target);
    ~MprisService();
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // The bus name taken, empty when the service is not on a bus.
    const QString& BusName() const { return busName_; }
    // Compares the target's state with what the bus was last told and announces what changed.
    void Refresh();
    // The position jumped (a seek from anywhere): announced with the Seeked signal.
    void AnnounceSeek(std::int64_t positionUs);

private:
    MprisTarget& target_;
    std::unique_ptr<QObject> object_;
    MprisPlayerAdaptor* player_ = nullptr;
    QString busName_;
    std::optional<MprisState> announced_;
};
