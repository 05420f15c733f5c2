// Which favorite plays, and what Next and Previous mean now: while Play All or Scan runs, the
// sequence's next and previous favorite; otherwise the neighbours of the playing favorite in
// its folder. The window's Play menu and status bar and the desktop's media controls share it.
#pragma once

#include <functional>
#include <string>

#include "favorites/FavoritesInterfaces.h"
#include "favorites/SequencerInterfaces.h"

class SequenceWatch;

class FavoritePlayback {
public:
    // Either may be null (a player without the plug-in's components).
    FavoritePlayback(IFavoritesManager* manager, IScanSequencer* sequencer);
    ~FavoritePlayback();
    FavoritePlayback(const FavoritePlayback&) = delete;
    FavoritePlayback& operator=(const FavoritePlayback&) = delete;

    // Play All or Scan as it stands: the favorite it plays is number position of count.
    struct Sequence {
        bool running = false;
        bool scanning = false;
        int position = 0;
        int count = 0;
        std::string folder;
    };

    // The player started opening another clip: it is the favorite the manager just named,
    // or no favorite at all.
    void OnClipOpening();

    // The playing favorite's title and folder; empty while the clip is no favorite.
    bool HasFavorite() const { return playing_.record != nullptr; }
    const std::string& Title() const { return playing_.title; }
    const std::string& Folder() const { return playing_.folder; }
    // Whether the playing favorite was saved with a start position of its own.
    bool HasOwnStart() const { return playing_.ownStart; }
    const Sequence& CurrentSequence() const { return sequence_; }

    bool CanGoNext() const;
    bool CanGoPrevious() const;
    void Next();
    void Previous();
    // Ends Play All or Scan, if one runs.
    void StopSequence();

    // Runs when the favorites, the playing favorite or the sequence changed.
    std::function<void()> onChanged;

private:
    friend class SequenceWatch;
    struct PlayingFavorite {
        // The manager's record; only compared, never read, since it may have gone meanwhile.
        const Favorite* record = nullptr;
        std::string title;
        std::string folder;
        bool ownStart = false;
        const Favorite* previous = nullptr;  // its neighbours in its folder, null for none
        const Favorite* next = nullptr;
    };

    void OnFavoritePlaying(Favorite* favorite);
    void OnFavoritesChanged();
    void OnItemStarted(IPropertySet* item);
    void OnSequenceStopped();
    void FindNeighbours();
    // The favorite of the playing one's folder that is record, null when it is gone.
    Favorite* FindInFolder(const Favorite* record) const;
    void PlayRecord(const Favorite* record);
    void Changed();

    IFavoritesManager* manager_;
    IScanSequencer* sequencer_;
    SequenceWatch* watch_ = nullptr;
    bool favoriteOpening_ = false;
    PlayingFavorite pending_;
    PlayingFavorite playing_;
    Sequence sequence_;
};
