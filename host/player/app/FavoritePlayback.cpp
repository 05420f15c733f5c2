/*
 * Keeps track of which favorite the open clip came from, its neighbours in the folder, and how far
 * a running sequence has got. Events reach it through a reference-counted watch registered with
 * both the manager and the sequencer. A favorite is first held as pending and becomes the playing
 * one when its clip opens. Next and Previous go to the sequencer while a sequence runs, otherwise
 * to the neighbours, and state changes are announced through onChanged.
 */
#include "app/FavoritePlayback.h"

#include <algorithm>
#include <vector>

#include "com/HostObject.h"
#include "favorites/Favorite.h"

// Hears from the manager which favorite it opens and when the favorites change, and from the
// sequencer where Play All or Scan is.
class SequenceWatch final : public IFavoritesObserver,
                            public IScanSequencerSink,
                            public HostObject {
public:
    explicit SequenceWatch(FavoritePlayback* owner) : owner_(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        // IUnknown is answered through the same base each time, since COM tells objects apart by
        // that pointer.
        if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IFavoritesObserver)) {
            return Answer(static_cast<IFavoritesObserver*>(this), out);
        }
        if (IsEqualGUID(iid, IID_IScanSequencerSink)) {
            return Answer(static_cast<IScanSequencerSink*>(this), out);
        }
        return NoInterface(out);
    }
    FAVPLAYER_HOST_REFCOUNT

    HRESULT STDMETHODCALLTYPE OnFavoritesEvent(DWORD code, Favorite* favorite) override {
        if (owner_ == nullptr) {
            return S_OK;
        }
        // OnFavoritePlaying reads the record's texts at once, so an event without a favorite is
        // dropped here.
        if (code == EVENT_FAVORITE_PLAYING && favorite != nullptr) {
            owner_->OnFavoritePlaying(favorite);
        } else if (code == EVENT_FAVORITES_CHANGED) {
            owner_->OnFavoritesChanged();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnItemAdded(IPropertySet*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnItemStarted(IPropertySet* item) override {
        if (owner_ != nullptr) {
            owner_->OnItemStarted(item);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopped(DWORD) override {
        if (owner_ != nullptr) {
            owner_->OnSequenceStopped();
        }
        return S_OK;
    }

    // The owner is gone; a call still on its way finds no one.
    void Disconnect() { owner_ = nullptr; }

private:
    // Private, so that outside code cannot delete a watch directly; its life goes by the reference
    // count.
    ~SequenceWatch() override = default;

    FavoritePlayback* owner_;
};

namespace {

// The favorites of one folder in the manager's order.
std::vector<Favorite*> FolderFavorites(IFavoritesManager* manager, const std::string& folder) {
    // Collects the manager's own record pointers, not copies, so callers can find a favorite by
    // address. The walk ends at a null position or when the call returns 0.
    std::vector<Favorite*> favorites;
    ListPosition position = manager->GetFirstPosition();
    Favorite* favorite = nullptr;
    while (position != nullptr &&
           manager->GetNextFavorite(&position, folder.c_str(), nullptr, &favorite) != 0) {
        favorites.push_back(favorite);
    }
    return favorites;
}

}  // namespace

FavoritePlayback::FavoritePlayback(IFavoritesManager* manager, IScanSequencer* sequencer)
    : manager_(manager), sequencer_(sequencer) {
    watch_ = new SequenceWatch(this);
    // This reference is the owner's own, given back in the destructor, so the watch outlives its
    // removal from the manager and the sequencer.
    watch_->AddRef();
    if (manager_ != nullptr) {
        manager_->AddFavoritesObserver(static_cast<IFavoritesObserver*>(watch_));
    }
    if (sequencer_ != nullptr) {
        sequencer_->AddSink(static_cast<IFavoritesObserver*>(watch_));
    }
}

FavoritePlayback::~FavoritePlayback() {
    if (sequencer_ != nullptr) {
        sequencer_->RemoveSink(static_cast<IFavoritesObserver*>(watch_));
    }
    if (manager_ != nullptr) {
        manager_->RemoveFavoritesObserver(static_cast<IFavoritesObserver*>(watch_));
    }
    // Must come before Release, which may destroy the watch. If someone else still holds a
    // reference, later events find a null owner.
    watch_->Disconnect();
    watch_->Release();
}

void FavoritePlayback::Changed() {
    if (onChanged) {
        onChanged();
    }
}

void FavoritePlayback::OnFavoritePlaying(Favorite* favorite) {
    // The manager names the favorite before it opens it; the open that follows is its clip.
    // A start text "p..." is a position of the favorite's own.
    pending_ = PlayingFavorite{favorite,
                               favorite->title.Text(),
                               favorite->folder.Text(),
                               favorite->startAt.Text()[0] == 'p',
                               0,
                               0};
    favoriteOpening_ = true;
}

void FavoritePlayback::OnClipOpening() {
    // The announcement counts for one open only. After favorite A is announced, the first clip is
    // A's; a second clip opened without a new announcement gets an empty record and so no
    // neighbours.
    playing_ = favoriteOpening_ ? pending_ : PlayingFavorite{};
    favoriteOpening_ = false;
    FindNeighbours();
    Changed();
}

void FavoritePlayback::OnFavoritesChanged() {
    FindNeighbours();
    Changed();
}

void FavoritePlayback::OnItemStarted(IPropertySet* item) {
    sequence_.running = true;
    sequence_.scanning = sequencer_ != nullptr && sequencer_->IsScanning() != 0;
    sequence_.position = 0;
    sequence_.count = 0;
    IPropertySet* at = nullptr;
    // Walks the whole sequence to get its length and the item's place, counted from 1. If the
    // second of three items started, position is 2 and count 3; position stays 0 when the item is
    // not found.
    while (sequencer_ != nullptr && sequencer_->GetItem(sequence_.count, &at) == S_OK &&
           at != nullptr) {
        ++sequence_.count;
        if (at == item) {
            sequence_.position = sequence_.count;
        }
    }
    sequence_.folder = manager_ != nullptr ? manager_->GetCurrentFolder() : "";
    Changed();
}

void FavoritePlayback::OnSequenceStopped() {
    // Clearing running hands Next and Previous back to the folder neighbours.
    sequence_ = Sequence{};
    Changed();
}

void FavoritePlayback::FindNeighbours() {
    // Cleared before the early return and the search, so old neighbours never remain. In a folder
    // A, B, C, playing B gives A and C, while playing A leaves previous null.
    playing_.previous = playing_.next = nullptr;
    if (manager_ == nullptr || playing_.record == nullptr) {
        return;
    }
    const std::vector<Favorite*> favorites = FolderFavorites(manager_, playing_.folder);
    const auto at = std::find(favorites.begin(), favorites.end(), playing_.record);
    if (at == favorites.end()) {
        playing_ = PlayingFavorite{};  // deleted meanwhile: the clip plays on as a clip
        return;
    }
    if (at != favorites.begin()) {
        playing_.previous = *std::prev(at);
    }
    if (std::next(at) != favorites.end()) {
        playing_.next = *std::next(at);
    }
}

// The given pointer is only compared, never followed, so a record that has since left the folder
// gives null.
Favorite* FavoritePlayback::FindInFolder(const Favorite* record) const {
    if (manager_ == nullptr || record == nullptr) {
        return nullptr;
    }
    for (Favorite* favorite : FolderFavorites(manager_, playing_.folder)) {
        if (favorite == record) {
            return favorite;
        }
    }
    return nullptr;
}

void FavoritePlayback::PlayRecord(const Favorite* record) {
    if (Favorite* favorite = FindInFolder(record)) {
        // A found favorite implies that manager_ is not null, as FindInFolder checks it.
        manager_->PlayFavorite(favorite, 0);
    }
}

bool FavoritePlayback::CanGoNext() const {
    // True throughout a running sequence, even at its last item; the neighbour counts only outside
    // one.
    return sequence_.running || playing_.next != nullptr;
}

bool FavoritePlayback::CanGoPrevious() const {
    return sequence_.running || playing_.previous != nullptr;
}

void FavoritePlayback::Next() {
    if (sequence_.running && sequencer_ != nullptr) {
        sequencer_->Next();
    } else {
        PlayRecord(playing_.next);
    }
}

void FavoritePlayback::Previous() {
    if (sequence_.running && sequencer_ != nullptr) {
        sequencer_->Previous();
    } else {
        PlayRecord(playing_.previous);
    }
}

void FavoritePlayback::StopSequence() {
    if (sequence_.running && sequencer_ != nullptr) {
        // The sequence state is not reset here but in OnSequenceStopped, when the sequencer
        // reports the stop.
        sequencer_->Stop(0);
    }
}
