// The slot numbers of the interfaces are the binary contract with hosts built elsewhere. This
// program is compiled with only the interface directory and the platform headers on its include
// path, as a host would be.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "favorites/FavoritesPlugin.h"

namespace {

// The vtable slot of a virtual member function (Itanium C++ ABI: the pointer member of a pointer
// to a virtual member function holds 1 plus the byte offset of its slot).
template <typename Method>
size_t SlotOf(Method method) {
    // The pointer must consist of two words, the function word and the adjustment of this. A
    // compiler with another layout stops here and does not yield wrong numbers.
    static_assert(sizeof(Method) == 2 * sizeof(void*));
    uintptr_t words[2];
    std::memcpy(words, &method, sizeof words);
    // The check does not end the function, so a method that is not virtual is reported and the
    // number computed below means nothing for it.
    EXPECT_EQ(words[0] & 1u, 1u) << "not a virtual member function";
    // With 8-byte pointers the fifth slot after slot 0 is stored as 41, and (41 - 1) / 8 gives 5.
    return (words[0] - 1) / sizeof(void*);
}

struct Slot {
    const char* name;
    size_t actual;
    size_t expected;
};

// The method's text becomes the name in the failure message. It must be written with its class and
// must not be overloaded, since SlotOf could not then deduce which function is meant.
#define SLOT(method, number)             \
    Slot {                               \
#method, SlotOf(&method), number \
    }

// EXPECT_EQ goes on after a mismatch, so one run names every listed method that has moved.
void ExpectSlots(std::initializer_list<Slot> slots) {
    for (const Slot& slot : slots) {
        EXPECT_EQ(slot.actual, slot.expected) << slot.name;
    }
}

// Slots 0 to 2 belong to IUnknown, so an interface's own methods begin at 3. The gaps still
// matter: one more virtual method between LoadBitmap and LoadString would move LoadString from 13
// to 14 and fail here.
TEST(InterfaceSlots, HostComponentsUseTheSlotsThePluginCalls) {
    ExpectSlots({
        SLOT(IResourceManager::Release, 2),
        SLOT(IResourceManager::RegisterModule, 3),
        SLOT(IResourceManager::UnregisterModule, 5),
        SLOT(IResourceManager::LoadBitmap, 7),
        SLOT(IResourceManager::LoadString, 13),
        SLOT(ISingletonManager::Release, 2),
        SLOT(ISingletonManager::RegisterSingleton, 3),
        SLOT(ISingletonManager::UnregisterSingleton, 4),
        SLOT(ISingletonManager::GetSingleton, 7),
    });
}

// Each interface counts its own slots, so the same number may appear under several of them.
TEST(InterfaceSlots, PanelSiteAndItsHelpers) {
    ExpectSlots({
        SLOT(IPanelSite::GetParentWindow, 4),
        SLOT(IPanelSite::GetFont, 5),
        SLOT(IPanelSite::PanelRequest, 14),
        SLOT(IPanelSite::PanelFrameNotify, 15),
        SLOT(IPanelSite::PanelLayoutChanged, 16),
        SLOT(IPanelSite::WantsFrameMoves, 17),
        SLOT(ICommandTargetRegistry::RegisterCommandTarget, 3),
        SLOT(ICommandTargetRegistry::UnregisterCommandTarget, 4),
        SLOT(IGeometryHook::SetWindowPosition, 3),
        SLOT(IGeometryHook::SetWindowSize, 5),
        SLOT(IGeometryHook::GetWindowPosition, 7),
        SLOT(IGeometryHook::GetWindowSize, 9),
    });
}

// Slots 0 to 46 make the forty-seven. The reserved methods hold places: without Reserved11,
// GetSavedSize would move from 12 to 11 and a host built earlier would call the wrong method.
TEST(InterfaceSlots, PanelHasItsFortySevenSlots) {
    ExpectSlots({
        SLOT(IPanel::QueryInterface, 0),   SLOT(IPanel::Attach, 3),
        SLOT(IPanel::Detach, 4),           SLOT(IPanel::GetChildCount, 5),
        SLOT(IPanel::Reserved11, 11),      SLOT(IPanel::GetSavedSize, 12),
        SLOT(IPanel::SetSize, 15),         SLOT(IPanel::Show, 16),
        SLOT(IPanel::Float, 18),           SLOT(IPanel::Dock, 19),
        SLOT(IPanel::IsVisible, 20),       SLOT(IPanel::SetLayoutMode, 24),
        SLOT(IPanel::IsFloating, 27),      SLOT(IPanel::GetTitle, 28),
        SLOT(IPanel::GetIcon, 30),         SLOT(IPanel::SetPosition, 32),
        SLOT(IPanel::PaintBackground, 34), SLOT(IPanel::GetFont, 35),
        SLOT(IPanel::Relayout, 39),        SLOT(IPanel::Reserved42, 42),
        SLOT(IPanel::GetPanelCode, 44),    SLOT(IPanel::Reserved46, 46),
    });
}

// A control offers several small interfaces, and a host calls each through its own table. A method
// moved from one interface to another therefore breaks the contract even if its number stays the
// same.
TEST(InterfaceSlots, ChildControlInterfaces) {
    ExpectSlots({
        SLOT(ILayoutContainer::GetRect, 3),
        SLOT(ILayoutContainer::Request4, 4),
        SLOT(IPanelIdentity::SetPanelId, 3),
        SLOT(IPanelControl::Init, 3),
        SLOT(IPanelControl::Create, 5),
        SLOT(IPanelControl::SetParent, 10),
        SLOT(IPanelControl::SetNotifier, 11),
        SLOT(IPanelControl::RefreshColors, 14),
        SLOT(ILayoutItem::GetPosition, 3),
        SLOT(ILayoutItem::SetRect, 8),
        SLOT(IPanelControlWindow::GetWindow, 3),
        SLOT(IPanelControlWindow::Request6, 6),
    });
}

// A host that calls slot 32 expects PlayFolder. A virtual method added above it would take over
// that slot or shift it, so an addition can only go after the existing ones.
TEST(InterfaceSlots, ComponentInterfacesTheFactoryHandsOut) {
    ExpectSlots({
        SLOT(IAggregatable::SetControllingUnknown, 3),
        SLOT(IAggregatable::DestroyObject, 4),
        SLOT(IAggregatable::NonDelegatingRelease, 7),
        SLOT(IFavoritesManager::ImportUpdate, 8),
        SLOT(IFavoritesManager::SetHostContext, 29),
        SLOT(IFavoritesManager::CreateVisualFavoritesWindow, 31),
        SLOT(IFavoritesManager::PlayFolder, 32),
    });
}

}  // namespace
