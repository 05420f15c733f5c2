/*
 * Stands in for an engine without any real playback: calls are logged first and then answered
 * mostly from public fields the test fills in. Open, Play and Seek run their hook before they read
 * the result to return, so a hook can still change it. A successful Seek or SelectClip changes
 * what GetPosition and GetClipNumber answer afterwards.
 */
#include "fakes/FakePlayerEngine.h"

#include "favorites/DataInterfaces.h"

namespace {
// Adds the reference that the caller has to release; a null object passes through as null.
template <typename T>
T* WithReference(T* object) {
    if (object)
        object->AddRef();
    return object;
}
}  // namespace

BOOL FakePlayerEngine::HasClip() {
    Record("HasClip");
    return hasClip;
}

DWORD FakePlayerEngine::GetPosition() {
    Record("GetPosition");
    return position;
}

BOOL FakePlayerEngine::IsLive() {
    Record("IsLive");
    return isLive;
}

HRESULT FakePlayerEngine::Open(const char* url) {
    Record("Open", {Arg(url)});
    openedUrl = url ? url : "";
    if (onOpen)
        onOpen();
    return openResult;
}

HRESULT FakePlayerEngine::Play() {
    Record("Play");
    if (onPlay)
        onPlay();
    return playResult;
}

BOOL FakePlayerEngine::HasLength() {
    Record("HasLength");
    return hasLength;
}

HRESULT FakePlayerEngine::BeginSeek() {
    Record("BeginSeek");
    return S_OK;
}

HRESULT FakePlayerEngine::EndSeek() {
    Record("EndSeek");
    return S_OK;
}

HRESULT FakePlayerEngine::Seek(DWORD milliseconds) {
    Record("Seek", {Arg(milliseconds)});
    // The position moves before onSeek runs, so a hook already sees the new one; any result other
    // than S_OK keeps the old position.
    if (seekResult == S_OK)
        position = milliseconds;
    if (onSeek)
        onSeek();
    return seekResult;
}

IDataBuffer* FakePlayerEngine::GetTitleBuffer() {
    Record("GetTitleBuffer");
    return WithReference(titleBuffer);
}

IPropertySet* FakePlayerEngine::GetClipProperties() {
    Record("GetClipProperties");
    return WithReference(clipProperties);
}

IDataBuffer* FakePlayerEngine::GetUrlBuffer() {
    Record("GetUrlBuffer");
    return WithReference(urlBuffer);
}

WORD FakePlayerEngine::GetClipNumber() {
    Record("GetClipNumber");
    return clipNumber;
}

HRESULT FakePlayerEngine::SelectClip(WORD number) {
    Record("SelectClip", {Arg(number)});
    if (selectClipResult == S_OK)
        clipNumber = number;
    return selectClipResult;
}
