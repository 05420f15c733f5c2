// Playing: a favorite in the host's player, a folder through the sequencer, and saving what the
// player is playing as a favorite.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "manager/PlayFlow.h"

#include "binding/SingletonBinding.h"
#include "dialogs/FavoriteDialog.h"
#include "favorites/ComponentIds.h"
#include "favorites/InterfacePtr.h"
#include "favorites/SequencerInterfaces.h"
#include "manager/FavoritesManager.h"
#include "mjgui/MessageBox.h"
#include "mjplatform/crt.h"
#include "mjplatform/windows.h"
#include "store/PositionText.h"
#include "support/BufferText.h"
#include "support/ByteBuffer.h"
#include "support/PropertyBag.h"

namespace {

constexpr char kDefaultScheme[] = "mjm://";
// A URL of the host's preset service; the sequencer plays it without inserted adverts.
constexpr char kPresetServicePath[] = "/presets/preset?index=";
constexpr char kNoAdInsert[] = "&mode=noadinsert";
constexpr int kNoAdInsertLength = sizeof kNoAdInsert - 1;
constexpr DWORD kMaxSeekTenths = 0xFFFFFFFFu / 100;
constexpr int kPositionTextSize = 128;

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
InterfacePtr<IPlayer> QueryPlayer(IUnknown* hostContext, bool sequenced) {
    const auto site = InterfacePtr<IPlayerSite>::Query(hostContext, IID_IPlayerSite);
    if (!site) {
        return InterfacePtr<IPlayer>();
    }
    const auto object =
        InterfacePtr<IUnknown>::Adopt(sequenced ? site->GetSequencedPlayer() : site->GetPlayer());
    return InterfacePtr<IPlayer>::Query(object.Get(), IID_IPlayer);
}

// The clip's title: the "title" text of its property set, else the engine's second title
// source; empty when neither has one.
std::string ClipTitle(IPlayerEngine* engine) {
    std::string title;
    if (const auto properties = InterfacePtr<IPropertySet>::Adopt(engine->GetClipProperties())) {
        IDataBuffer* text = nullptr;
        if (properties->GetText("title", &text) == S_OK && text != nullptr) {
            title = BufferText(InterfacePtr<IDataBuffer>::Adopt(text).Get());
        }
    }
    if (title.empty()) {
        if (const auto buffer = InterfacePtr<IDataBuffer>::Adopt(engine->GetTitleBuffer())) {
            title = BufferText(buffer.Get());
        }
    }
    return title;
}

// A title made from a URL: its last path component without the extension.
SharedString TitleFromUrl(const SharedString& url) {
    SharedString name = url;
    const int dot = name.FindLast('.');
    if (dot >= 0) {
        name = name.Left(dot);
    }
    int separator = name.FindLast('\\');
    if (separator < 0) {
        separator = name.FindLast('/');
    }
    if (separator >= 0) {
        name = name.Mid(separator + 1);
    }
    return name;
}

// The start text of the clip now playing: "l" for what cannot be positioned, else the position
// as "p" (start there) or "d" (start at the beginning) and its text.
SharedString StartText(IPlayerEngine* engine, bool startAtPosition) {
    if (engine->IsLive() || !engine->HasLength()) {
        return SharedString("l");
    }
    char position[kPositionTextSize] = {};
    FormatPosition(engine->GetPosition() / 100, position, sizeof position, 0);
    SharedString text(startAtPosition ? "p" : "d");
    text.Append(position);
    return text;
}

// A sequencer item naming favorite by its record id; null when it cannot be made.
IPropertySet* NewSequencerItem(const Favorite& favorite) {
    auto bag = InterfacePtr<PropertyBag>::Share(PropertyBag::Create());
    if (!bag) {
        return nullptr;
    }
    const auto title = InterfacePtr<ByteBuffer>::Share(ByteBuffer::Create());
    if (!title) {
        return nullptr;
    }
    bag->SetUInt("InternalID", favorite.RecordId());
    title->SetData(favorite.title.Text(), static_cast<ULONG>(favorite.title.Length()) + 1);
    bag->SetText("title", title.Get());
    bag->SetUInt("DataProvider", DATA_PROVIDER_FAVORITES);
    // The caller takes the item's reference.
    return bag.Detach();
}

// Every item left in the list: a Start that failed keeps its items, and Stop drops them only
// from a running sequence.
void RemoveLeftoverItems(IScanSequencer* sequencer) {
    for (;;) {
        IPropertySet* item = nullptr;
        sequencer->GetItem(0, &item);
        if (item == nullptr) {
            return;
        }
        sequencer->RemoveItem(0);
    }
}

}  // namespace

HRESULT PlayFlow::PlayFavorite(Favorite* favorite, int sequenced) {
    if (favorite == nullptr || !manager_.store_.Contains(favorite)) {
        return E_FAIL;
    }
    const InterfacePtr<IPlayer> player = QueryPlayer(manager_.hostContext_.Get(), sequenced != 0);
    if (!player) {
        return E_FAIL;
    }
    const auto engine = InterfacePtr<IPlayerEngine>::Share(player->GetEngine());
    if (!engine) {
        return E_FAIL;
    }

    // Copied before the observers hear of it: one of them may change or remove the record.
    SharedString url = favorite->url;
    const SharedString startAt = favorite->startAt;
    const WORD clipNumber = favorite->clipNumber;
    if (!url.IsEmpty()) {
        manager_.Broadcast(EVENT_FAVORITE_PLAYING, favorite);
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
    return S_OK;
}

HRESULT PlayFlow::AddCurrentClip(CMJWindow* window, IPlayer* player, int startAtPosition) {
    const auto engine =
        InterfacePtr<IPlayerEngine>::Share(player != nullptr ? player->GetEngine() : nullptr);
    if (!engine) {
        return S_OK;
    }
    const std::string title = ClipTitle(engine.Get());
    const auto urlBuffer = InterfacePtr<IDataBuffer>::Adopt(engine->GetUrlBuffer());
    if (!urlBuffer) {
        return S_OK;
    }
    SharedString url(BufferText(urlBuffer.Get()).c_str());

    Favorite clip;
    if (!title.empty()) {
        clip.SetTitle(title.c_str());
    } else {
        const SharedString name = TitleFromUrl(url);
        if (!name.IsEmpty()) {
            clip.SetTitle(name);
        }
    }
    // The player adds the no-advert switch when it plays a preset; the favorite keeps the URL
    // without it.
    if (url.Length() >= kNoAdInsertLength &&
        _stricmp(url.Text() + url.Length() - kNoAdInsertLength, kNoAdInsert) == 0) {
        url = url.Left(url.Length() - kNoAdInsertLength);
    }
    clip.url = url;
    clip.startAt = StartText(engine.Get(), startAtPosition != 0);
    clip.clipNumber = engine->GetClipNumber();

    PtrList folderNames;
    manager_.store_.GetFolderNames(&folderNames);
    clip.SetFolder(manager_.GetCurrentFolder());
    FavoriteDialog dialog(window, &clip, &folderNames, FavoriteDialog::kAddMode);
    if (dialog.DoModal() == IDOK) {
        if (clip.dbcs == 0 && _getmbcp() != 0) {
            clip.dbcs = 1;
        }
        for (ListPosition pos = folderNames.HeadPosition(); pos != nullptr;) {
            const SharedString* name = static_cast<const SharedString*>(folderNames.GetNext(pos));
            if (_stricmp(name->Text(), clip.folder.Text()) == 0) {
                clip.SetFolder(*name);
                break;
            }
        }
        FavoritesResult result;
        manager_.operations_.AddRecord(clip, &result);
        if (result.failure == FavoritesFailure::NotSaved) {
            manager_.ShowDiskError(window);
        }
    }
    folderNames.DeleteStrings();
    return S_OK;
}

HRESULT PlayFlow::PlayFolder(const char* folder, int mode) {
    const auto sequencer = InterfacePtr<IScanSequencer>::Adopt(
        static_cast<IScanSequencer*>(GetSingleton(SID_ScanSequencer, IID_IScanSequencer)));
    if (!sequencer) {
        return S_OK;
    }

    // Sorted by title without regard to case; equal titles keep store order.
    std::vector<Favorite*> favorites;
    ListPosition position = manager_.store_.GetFirstPosition();
    while (Favorite* favorite = manager_.store_.FindInFolder(
               &position, folder != nullptr ? folder : "", kFavoritesOnly)) {
        favorites.push_back(favorite);
    }
    std::stable_sort(favorites.begin(), favorites.end(), [](const Favorite* a, const Favorite* b) {
        return _stricmp(a->title.Text(), b->title.Text()) < 0;
    });

    sequencer->Stop(0);
    RemoveLeftoverItems(sequencer.Get());
    for (const Favorite* favorite : favorites) {
        if (const auto item = InterfacePtr<IPropertySet>::Adopt(NewSequencerItem(*favorite))) {
            sequencer->AddItem(item.Get());
        }
    }
    sequencer->Start(static_cast<DWORD>(mode));
    return S_OK;
}
