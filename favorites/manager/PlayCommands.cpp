// Playing a favorite in the host's player, and saving what the player is playing as a favorite.
#include <cstring>
#include <string>

#include "FavoritesManager.h"
#include "PositionText.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"

namespace {

constexpr char kDefaultScheme[] = "mjm://";
// A URL of the host's preset service; the sequencer plays it without inserted adverts.
constexpr char kPresetServicePath[] = "/presets/preset?index=";
constexpr char kNoAdInsert[] = "&mode=noadinsert";
constexpr int kNoAdInsertLength = sizeof kNoAdInsert - 1;
constexpr DWORD kMaxSeekTenths = 0xFFFFFFFFu / 100;

// A URL without any colon names a clip of the player's own scheme.
void NormalizeUrl(SharedString& url) {
    if (url.Find(':') < 0) {
        url = SharedString::Concat(SharedString(kDefaultScheme), url);
    }
}

bool IsPresetServiceUrl(const SharedString& url) {
    std::string lower(url.Text());
    CharLowerA(lower.data());
    return lower.find(kPresetServicePath) != std::string::npos;
}

// The player object of the host context's player site (the sequencer's when sequenced), as
// IPlayer with a reference; null when any object on the way is missing.
IPlayer* QueryPlayer(IUnknown* hostContext, bool sequenced) {
    if (hostContext == nullptr) {
        return nullptr;
    }
    void* site = nullptr;
    if (hostContext->QueryInterface(IID_IPlayerSite, &site) != S_OK || site == nullptr) {
        return nullptr;
    }
    auto* playerSite = static_cast<IPlayerSite*>(site);
    IUnknown* object = sequenced ? playerSite->GetSequencedPlayer() : playerSite->GetPlayer();
    playerSite->Release();
    if (object == nullptr) {
        return nullptr;
    }
    void* player = nullptr;
    if (object->QueryInterface(IID_IPlayer, &player) != S_OK) {
        player = nullptr;
    }
    object->Release();
    return static_cast<IPlayer*>(player);
}

}  // namespace

HRESULT FavoritesManager::PlayFavorite(Favorite* favorite, int sequenced) {
    if (favorite == nullptr || !store_.Contains(favorite)) {
        return E_FAIL;
    }
    IPlayer* player = QueryPlayer(hostContext_, sequenced != 0);
    if (player == nullptr) {
        return E_FAIL;
    }
    IPlayerEngine* engine = player->GetEngine();
    if (engine == nullptr) {
        player->Release();
        return E_FAIL;
    }
    engine->AddRef();

    // Copied before the observers hear of it: one of them may change or remove the record.
    SharedString url = favorite->url;
    const SharedString startAt = favorite->startAt;
    const WORD clipNumber = favorite->clipNumber;
    if (!url.IsEmpty()) {
        Broadcast(EVENT_FAVORITE_PLAYING, favorite);
        NormalizeUrl(url);
        if (sequenced && IsPresetServiceUrl(url)) {
            url.Append(kNoAdInsert);
        }
        engine->Open(url);
        engine->Play();
        if (startAt.Text()[0] == 'p') {
            if (clipNumber != 0 && !sequenced) {
                engine->SelectClip(clipNumber);
            }
            const DWORD tenths = ParsePosition(startAt.Text() + 1);
            if (tenths != 0) {
                engine->BeginSeek();
                // Milliseconds in 32 bits: a position past their range seeks as far as they go.
                engine->Seek(tenths > kMaxSeekTenths ? 0xFFFFFFFFu : tenths * 100);
                engine->EndSeek();
            }
        }
    }
    engine->Release();
    player->Release();
    return S_OK;
}
