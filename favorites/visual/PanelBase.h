// The generic part of a panel the host docks beside its window or floats in a frame: the
// registry of child controls, scaling from design units to pixels, the constraint layout, the
// floating frame, and the IPanel, ILayoutContainer and IPanelIdentity interfaces.
//
// A panel derives from this class, creates its children in CreateChildren (AddChild) and lays
// them out in BuildLayout (AddLayoutItem). Children are reached only through IPanelControl and
// ILayoutItem. Interface queries the panel does not answer are passed to the host's site while
// one is attached, so that a panel's own queries for host interfaces reach the host.
#pragma once

#include <memory>

#include "favorites/PanelInterfaces.h"
#include "favorites/SharedString.h"
#include "support/IdMap.h"
#include "support/PtrArray.h"
#include "visual/InterfaceParts.h"
#include "visual/PanelChild.h"

class CMJIcon;
class CMJWindow;
class PanelFrame;
class PanelLayout;

class PanelBase : public IPanel, public IPanelIdentity {
public:
    PanelBase();
    PanelBase(const PanelBase&) = delete;
    PanelBase& operator=(const PanelBase&) = delete;

    // ---- IUnknown: one count for every interface; the identity is the IPanel pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ---- IPanel
    HRESULT STDMETHODCALLTYPE Attach(IUnknown* site, DWORD panelId) override;
    HRESULT STDMETHODCALLTYPE Detach() override;
    LONG STDMETHODCALLTYPE GetChildCount() override;
    LONG STDMETHODCALLTYPE Reserved6(LPARAM) override { return 0; }
    LONG STDMETHODCALLTYPE Reserved7(LPARAM) override { return -1; }
    LONG STDMETHODCALLTYPE Reserved8() override { return 0; }
    LONG STDMETHODCALLTYPE Reserved9(LPARAM) override { return -1; }
    LONG STDMETHODCALLTYPE Reserved10(LPARAM) override { return 1; }
    LONG STDMETHODCALLTYPE Reserved11(LPARAM, LPARAM) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetSavedSize(SIZE* size) override;
    HRESULT STDMETHODCALLTYPE GetDefaultSize(SIZE* size) override;
    HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
    HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
    HRESULT STDMETHODCALLTYPE Show(LONG flag) override;
    HRESULT STDMETHODCALLTYPE GetOuterSize(SIZE* size) override;
    HRESULT STDMETHODCALLTYPE Float(POINT position) override;
    HRESULT STDMETHODCALLTYPE Dock() override;
    LONG STDMETHODCALLTYPE IsVisible() override;
    LONG STDMETHODCALLTYPE Capability21() override { return 0; }
    LONG STDMETHODCALLTYPE Capability22() override { return 1; }
    LONG STDMETHODCALLTYPE Capability23() override { return 0; }
    HRESULT STDMETHODCALLTYPE SetLayoutMode(LONG mode) override;
    LONG STDMETHODCALLTYPE GetLayoutMode() override;
    LONG STDMETHODCALLTYPE ModeRequest(LONG a, LONG b) override;
    LONG STDMETHODCALLTYPE IsFloating() override { return floating_; }
    HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, LPARAM) override;
    HRESULT STDMETHODCALLTYPE GetSecondTitle(char* buffer, LPARAM) override;
    HBITMAP STDMETHODCALLTYPE GetIcon() override { return icon_; }
    HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
    HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
    HRESULT STDMETHODCALLTYPE RefreshColors() override;
    HRESULT STDMETHODCALLTYPE PaintBackground(HDC*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetFont(HFONT* font) override;
    LONG STDMETHODCALLTYPE Capability36() override { return 1; }
    LONG STDMETHODCALLTYPE Capability37() override { return 1; }
    LONG STDMETHODCALLTYPE Capability38() override { return 1; }
    LONG STDMETHODCALLTYPE Relayout() override;
    LONG STDMETHODCALLTYPE Capability40() override { return 1; }
    LONG STDMETHODCALLTYPE Capability41() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved42(LPARAM) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE Capability43() override { return 1; }
    DWORD STDMETHODCALLTYPE GetPanelCode() override { return 0; }
    LONG STDMETHODCALLTYPE Reserved45(LPARAM) override { return 0; }
    LONG STDMETHODCALLTYPE Reserved46(LPARAM) override { return 0; }

    // What the layout is kept inside (ILayoutContainer): {position, position + current size}.
    HRESULT GetContainerRect(RECT* rect);
    ILayoutContainer* LayoutContainer() { return &container_; }

    // ---- IPanelIdentity
    HRESULT STDMETHODCALLTYPE SetPanelId(DWORD panelId) override;

    IPanelSite* Site() const { return site_; }
    DWORD PanelId() const { return panelId_; }
    // The host window that holds the docked panel, or null.
    CMJWindow* ParentWindow() const;
    PanelFrame* Frame() const { return frame_.get(); }
    PanelLayout* Layout() const { return layout_.get(); }

protected:
    virtual ~PanelBase();

    // ---- What a panel provides or changes.
    // default size = (width, height) scaled.
    virtual void ComputeDefaultSize(LONG width, LONG height);
    // The layout of mode 1 (and of any mode but 2); 1 on success. The default hides the panel
    // and fails.
    virtual int BuildLayout(PanelLayout& layout);
    virtual int BuildLayoutMode2(PanelLayout& layout);
    // IPanel slot 26 in layout mode 2. The default hides the panel and fails.
    virtual int OnModeRequest(LONG a, LONG b);
    // The icon of the floating frame; none by default.
    virtual const CMJIcon* GetFrameIcon() { return nullptr; }
    // Creates the wrappers and registers them with AddChild; false when one is missing.
    virtual bool CreateChildren() = 0;
    virtual bool ShouldCreateWindows() { return true; }
    virtual void AfterAllCreated() {}
    virtual bool ShouldCreateWindow(const PanelChild&) { return true; }
    virtual void AfterCreated(const PanelChild&) {}
    // Interfaces answered before the query goes to the site (the base answers IUnknown, IPanel
    // and ILayoutContainer), and after the site did not answer (IPanelIdentity). No reference.
    virtual void* FindInterfaceBeforeSite(REFIID iid);
    virtual void* FindInterfaceAfterSite(REFIID iid);

    // ---- Helpers for panels.
    // Registers a child: its design size is scaled, it keeps one IPanelControl reference.
    void AddChild(DWORD id, const char* name, IUnknown* control, SIZE designSize, DWORD style,
                  DWORD extra);
    // Puts a child into layout at a design position and size (the size is not scaled when the
    // flags contain 0x10000000) and places it there.
    void AddLayoutItem(PanelLayout& layout, DWORD id, POINT designPosition, SIZE designSize,
                       DWORD flags);
    // The control of a registered child, or null.
    IPanelControl* ChildControl(DWORD id) const;

    SharedString title_;
    SharedString secondTitle_;
    HBITMAP icon_ = nullptr;
    LONG visible_ = 1;
    SIZE size_{0, 0};
    POINT position_{0, 0};
    SIZE defaultSize_{0, 0};
    SIZE savedSize_{0, 0};

private:
    // ILayoutContainer is an object of its own: its slot 4 shares a name with a slot of
    // ICommandTarget, which panels also implement.
    class Container final : public ILayoutContainer {
    public:
        explicit Container(PanelBase& panel) : panel_(panel) {}
        MJ_PART_IUNKNOWN(panel_)
        HRESULT STDMETHODCALLTYPE GetRect(RECT* rect) override;
        HRESULT STDMETHODCALLTYPE Request4(LPARAM) override { return E_FAIL; }

    private:
        PanelBase& panel_;
    };

    PanelChild* ChildAt(int index) const { return static_cast<PanelChild*>(children_[index]); }
    // Each child in the order of the map.
    template <typename Visit>
    void ForEachChildInMapOrder(Visit visit) const;
    void CreateChildWindows();

    LONG refs_ = 0;
    Container container_{*this};
    IdMap childMap_;     // identifier -> PanelChild*
    PtrArray children_;  // PanelChild*, in order of creation
    HWND parentWindow_ = nullptr;
    IPanelSite* site_ = nullptr;
    DWORD panelId_ = 0;
    std::unique_ptr<PanelFrame> frame_;
    std::unique_ptr<PanelLayout> layout_;
    LONG floating_ = 0;
};
