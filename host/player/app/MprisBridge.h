// The player as the desktop's media controls see it: the MPRIS service on the session bus,
// answered from the session's player, window, favorites manager and sequencer.
//
// The title is the favorite's while a favorite plays. Next and Previous step through the
// favorites that Play All or Scan is going through; otherwise through the folder of the
// favorite that plays.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "mjplatform/types.h"
#include "mpris/MprisTarget.h"

class MprisService;
class PlayerSession;
class FavoritesWatch;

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
    // The favorite that plays: what the manager said it opens, while the player still has it.
    struct PlayingFavorite {
        DWORD recordId = 0;
        std::string title;
        std::string folder;
        DWORD previousId = 0;  // its neighbours in its folder, 0 for none
        DWORD nextId = 0;
    };

    void OnPlayerChanged();
    void OnFavoritePlaying(DWORD recordId, const std::string& title, const std::string& folder);
    void FindNeighbours();
    void PlayRecord(DWORD recordId);

    PlayerSession& session_;
    FavoritesWatch* watch_ = nullptr;
    std::unique_ptr<MprisService> service_;
    std::uint64_t track_ = 0;
    DWORD lastState_ = 0;
    bool favoriteOpening_ = false;
    PlayingFavorite pending_;
    PlayingFavorite playing_;
};
