// The player as the desktop's media controls see it: the MPRIS service on the session bus,
// answered from the session's player, window and favorite playback (which favorite plays,
// what Next and Previous step to).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "mjplatform/types.h"
#include "mpris/MprisTarget.h"

class MprisService;
class PlayerSession;

class MprisBridge final : public MprisTarget {
public:
    explicit MprisBridge(PlayerSession& session);
    ~MprisBridge();
    MprisBridge(const MprisBridge&) = delete;
    MprisBridge& operator=(const MprisBridge&) = delete;

    // The bus name the player took, empty without a session bus.
    QString BusName() const;

    // MprisTarget
    MprisState State() const override;
    std::int64_t PositionUs() const override;
    void Raise() override;
    void Quit() override;
    void Play() override;
    void Pause() override;
    void PlayPause() override;
    void Stop() override;
    void Next() override;
    void Previous() override;
    void SeekTo(std::int64_t positionUs) override;
    void SetVolume(double volume) override;
    void OpenUri(const QString& uri) override;

private:
    void OnPlayerChanged();

    PlayerSession& session_;
    std::unique_ptr<MprisService> service_;
    std::uint64_t track_ = 0;
    DWORD lastState_ = 0;
};
