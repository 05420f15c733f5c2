/*
 * Plays a host that keeps geometry per window id: the setters store what the getters later return.
 * Calls are logged even when handles is false, and then answered with 0.
 */
#include "fakes/FakeGeometryHook.h"

namespace {
std::string PairArg(LONG a, LONG b) {
    return std::to_string(a) + "," + std::to_string(b);
}
}  // namespace

LONG FakeGeometryHook::SetWindowPosition(DWORD windowId, POINT point) {
    Record("SetWindowPosition", {Arg(windowId), PairArg(point.x, point.y)});
    // Nothing is stored here, so an earlier position stays in the map.
    if (!handles)
        return 0;
    positions[windowId] = point;
    return 1;
}

LONG FakeGeometryHook::SetWindowSize(DWORD windowId, SIZE size) {
    Record("SetWindowSize", {Arg(windowId), PairArg(size.cx, size.cy)});
    if (!handles)
        return 0;
    sizes[windowId] = size;
    return 1;
}

LONG FakeGeometryHook::GetWindowPosition(DWORD windowId, POINT* point) {
    Record("GetWindowPosition", {Arg(windowId)});
    auto found = positions.find(windowId);
    // An id never set or a null pointer also gives 0; find, unlike operator[], adds no entry.
    if (!handles || found == positions.end() || !point)
        return 0;
    *point = found->second;
    return 1;
}

LONG FakeGeometryHook::GetWindowSize(DWORD windowId, SIZE* size) {
    Record("GetWindowSize", {Arg(windowId)});
    auto found = sizes.find(windowId);
    if (!handles || found == sizes.end() || !size)
        return 0;
    *size = found->second;
    return 1;
}
