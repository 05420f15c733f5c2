#include "app/MprisBridge.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "Favorite.h"
#include "FavoritesInterfaces.h"
#include "SequencerInterfaces.h"
#include "app/PlayerSession.h"
#include "com/HostObject.h"
#include "engine/HostPlayer.h"
#include "engine/MediaSource.h"
#include "mjgui/HostBridge.h"
#include "mpris/MprisService.h"
#include "settings/PlayerSettings.h"
#include "ui/MainWindow.h"
#include "ui/TransportBar.h"

// Hears from the manager which favorite it opens, and from the sequencer whether Play All or
// Scan is running.
class FavoritesWatch final : public IFavoritesObserver,
                             public IScanSequencerSink,
                             public HostObject {
public:
    struct Handlers {
        std::function<void(Favorite*)> playing;
        std::function<void()> changed;
    };

    explicit FavoritesWatch(Handlers handlers) : handlers_(std::move(handlers)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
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
        if (code == EVENT_FAVORITE_PLAYING && favorite != nullptr && handlers_.playing) {
            handlers_.playing(favorite);
        } else if (code == EVENT_FAVORITES_CHANGED && handlers_.changed) {
            handlers_.changed();
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE OnItemAdded(IPropertySet*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnItemStarted(IPropertySet*) override {
        sequenceRunning_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnStopped(DWORD) override {
        sequenceRunning_ = false;
        if (handlers_.changed) {
            handlers_.changed();
        }
        return S_OK;
    }

    bool SequenceRunning() const { return sequenceRunning_; }
    void Disconnect() { handlers_ = {}; }

private:
    ~FavoritesWatch() override = default;

    Handlers handlers_;
    bool sequenceRunning_ = false;
};

namespace {

constexpr std::int64_t kUsPerMs = 1000;

// The favorites of one folder in the manager's order.
std::vector<Favorite*> FolderFavorites(IFavoritesManager* manager, const std::string& folder) {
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

MprisBridge::MprisBridge(PlayerSession& session) : session_(session) {
    watch_ = new FavoritesWatch(
        FavoritesWatch::Handlers{[this](Favorite* favorite) {
                                     OnFavoritePlaying(favorite->RecordId(), favorite->title.Text(),
                                                       favorite->folder.Text());
                                 },
                                 [this] {
                                     FindNeighbours();
                                     if (service_) {
                                         service_->Refresh();
                                     }
                                 }});
    watch_->AddRef();
    if (IFavoritesManager* manager = session_.Manager()) {
        manager->AddFavoritesObserver(static_cast<IFavoritesObserver*>(watch_));
    }
    if (IScanSequencer* sequencer = session_.Sequencer()) {
        sequencer->AddSink(static_cast<IFavoritesObserver*>(watch_));
    }
    lastState_ = session_.Player().GetState();
    if (MainWindow* window = session_.Window()) {
        window->SetPlaybackWatch(MainWindow::PlaybackWatch{
            [this] { OnPlayerChanged(); },
            [this](DWORD positionMs) {
                if (service_) {
                    service_->AnnounceSeek(static_cast<std::int64_t>(positionMs) * kUsPerMs);
                }
            }});
    }
    service_ = std::make_unique<MprisService>(*this);
}

MprisBridge::~MprisBridge() {
    service_.reset();
    if (MainWindow* window = session_.Window()) {
        window->SetPlaybackWatch({});
    }
    if (IScanSequencer* sequencer = session_.Sequencer()) {
        sequencer->RemoveSink(static_cast<IFavoritesObserver*>(watch_));
    }
    if (IFavoritesManager* manager = session_.Manager()) {
        manager->RemoveFavoritesObserver(static_cast<IFavoritesObserver*>(watch_));
    }
    watch_->Disconnect();
    watch_->Release();
}

QString MprisBridge::BusName() const {
    return service_ ? service_->BusName() : QString();
}

void MprisBridge::OnFavoritePlaying(DWORD recordId, const std::string& title,
                                    const std::string& folder) {
    // The manager names the favorite before it opens it; the open that follows is its clip.
    pending_ = PlayingFavorite{recordId, title, folder, 0, 0};
    favoriteOpening_ = true;
}

void MprisBridge::OnPlayerChanged() {
    HostPlayer& player = session_.Player();
    const DWORD state = player.GetState();
    if (state == HOST_PLAYER_OPENING && lastState_ != HOST_PLAYER_OPENING) {
        ++track_;  // another clip was opened
        playing_ = favoriteOpening_ ? pending_ : PlayingFavorite{};
        favoriteOpening_ = false;
        FindNeighbours();
    }
    lastState_ = state;
    if (service_) {
        service_->Refresh();
    }
}

void MprisBridge::FindNeighbours() {
    playing_.previousId = playing_.nextId = 0;
    IFavoritesManager* manager = session_.Manager();
    if (manager == nullptr || playing_.recordId == 0) {
        return;
    }
    const std::vector<Favorite*> favorites = FolderFavorites(manager, playing_.folder);
    const auto at = std::find_if(favorites.begin(), favorites.end(), [this](Favorite* favorite) {
        return favorite->RecordId() == playing_.recordId;
    });
    if (at == favorites.end()) {
        playing_ = PlayingFavorite{};  // deleted meanwhile: the clip plays on as a clip
        return;
    }
    if (at != favorites.begin()) {
        playing_.previousId = (*std::prev(at))->RecordId();
    }
    if (std::next(at) != favorites.end()) {
        playing_.nextId = (*std::next(at))->RecordId();
    }
}

void MprisBridge::PlayRecord(DWORD recordId) {
    IFavoritesManager* manager = session_.Manager();
    if (manager == nullptr || recordId == 0) {
        return;
    }
    for (Favorite* favorite : FolderFavorites(manager, playing_.folder)) {
        if (favorite->RecordId() == recordId) {
            manager->PlayFavorite(favorite, 0);
            return;
        }
    }
}

MprisState MprisBridge::State() const {
    HostPlayer& player = session_.Player();
    MprisState state;
    const DWORD playerState = player.GetState();
    const bool hasClip = player.HasClip() != FALSE;
    state.status = playerState == HOST_PLAYER_PLAYING || playerState == HOST_PLAYER_OPENING
                       ? MprisState::Status::Playing
                   : playerState == HOST_PLAYER_PAUSED ? MprisState::Status::Paused
                                                       : MprisState::Status::Stopped;
    if (!hasClip) {
        state.status = MprisState::Status::Stopped;
    }
    state.track = hasClip ? track_ : 0;
    if (hasClip) {
        state.title = MJTextFromAnsi(playing_.recordId != 0 ? playing_.title.c_str()
                                                            : player.DisplayTitle().c_str());
        const MediaSource source =
            ResolveMediaUrl(player.Url(), MJTextToAnsi(session_.Settings().FavoritesDirectory()));
        const QString location = MJTextFromAnsi(source.location.c_str());
        state.url = source.kind == MediaSource::LocalFile ? QUrl::fromLocalFile(location).toString()
                    : source.kind == MediaSource::Stream  ? location
                                                          : QString();
        if (player.HasLength() != FALSE && player.IsLive() == FALSE) {
            state.lengthUs = static_cast<std::int64_t>(player.LengthMs()) * kUsPerMs;
        }
    }
    state.volume = std::clamp(session_.Settings().Volume(), 0, 100) / 100.0;
    const bool sequence = watch_->SequenceRunning();
    state.canGoNext = sequence || (hasClip && playing_.nextId != 0);
    state.canGoPrevious = sequence || (hasClip && playing_.previousId != 0);
    state.canPlay = hasClip;
    state.canPause = hasClip;
    state.canSeek = state.lengthUs > 0;
    return state;
}

std::int64_t MprisBridge::PositionUs() const {
    return static_cast<std::int64_t>(session_.Player().GetPosition()) * kUsPerMs;
}

void MprisBridge::Raise() {
    if (MainWindow* window = session_.Window()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void MprisBridge::Quit() {
    session_.RequestQuit();
}

void MprisBridge::Play() {
    session_.Player().Play();
}

void MprisBridge::Pause() {
    session_.Player().Pause();
}

void MprisBridge::PlayPause() {
    session_.Player().PlayOrPause();
}

void MprisBridge::Stop() {
    if (IScanSequencer* sequencer = session_.Sequencer(); sequencer && watch_->SequenceRunning()) {
        sequencer->Stop(0);
    }
    session_.Player().Stop();
}

void MprisBridge::Next() {
    IScanSequencer* sequencer = session_.Sequencer();
    if (sequencer != nullptr && watch_->SequenceRunning()) {
        sequencer->Next();
    } else {
        PlayRecord(playing_.nextId);
    }
}

void MprisBridge::Previous() {
    IScanSequencer* sequencer = session_.Sequencer();
    if (sequencer != nullptr && watch_->SequenceRunning()) {
        sequencer->Previous();
    } else {
        PlayRecord(playing_.previousId);
    }
}

void MprisBridge::SeekTo(std::int64_t positionUs) {
    const DWORD positionMs = static_cast<DWORD>(std::max<std::int64_t>(positionUs / kUsPerMs, 0));
    if (MainWindow* window = session_.Window()) {
        window->Seek(positionMs);
    }
}

void MprisBridge::SetVolume(double volume) {
    const int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100));
    if (MainWindow* window = session_.Window()) {
        window->Transport().ShowVolume(percent);  // the slider sets the player and the settings
    }
}

void MprisBridge::OpenUri(const QString& uri) {
    if (MainWindow* window = session_.Window()) {
        window->OpenLocation(uri);
    }
}
