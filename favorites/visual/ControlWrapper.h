// A panel's child control: a small reference-counted object that owns one toolkit control and
// offers it to the panel through IPanelControl (life cycle), ILayoutItem (geometry) and
// IPanelControlWindow (the toolkit window behind it). Its router repeats the control's events to
// whoever observes the wrapper, so the panel observes one router per child.
//
// A kind derives from this class, holds its control as a member declared after the base (so the
// control goes before the router), registers the router on the control in its constructor and
// creates the control's window in CreateControl.
#pragma once

#include "favorites/PanelInterfaces.h"
#include "favorites/PlayerInterfaces.h"
#include "mjgui/Router.h"
#include "mjgui/Window.h"
#include "visual/InterfaceParts.h"

class ControlWrapper : public IPanelControl {
public:
    // owner: queried for IPanel (none when null or when it does not answer).
    explicit ControlWrapper(IUnknown* owner);
    ControlWrapper(const ControlWrapper&) = delete;
    ControlWrapper& operator=(const ControlWrapper&) = delete;

    // ---- IUnknown: one count for every interface; the last Release deletes the wrapper.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ---- IPanelControl
    HRESULT STDMETHODCALLTYPE Init() override;
    HRESULT STDMETHODCALLTYPE Uninit() override;
    HRESULT STDMETHODCALLTYPE Create(HWND* parent, DWORD id, const char* name,
                                     const POINT* position, const SIZE* size, DWORD style,
                                     DWORD extra) override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE Show(LONG flag) override;
    HRESULT STDMETHODCALLTYPE Focus() override;
    DWORD STDMETHODCALLTYPE GetId() override;
    HRESULT STDMETHODCALLTYPE SetParent(HWND* parent) override;
    HRESULT STDMETHODCALLTYPE SetNotifier(IUnknown* object) override;
    DWORD STDMETHODCALLTYPE GetKind() override;
    HRESULT STDMETHODCALLTYPE Enable(LONG flag) override;
    HRESULT STDMETHODCALLTYPE RefreshColors() override;

    // The control object (never null for the three kinds).
    virtual CMJWindow* GetControl() = 0;
    // What observers of the wrapper register with.
    CMJRouter& Router() { return router_; }
    IPanel* Panel() const { return panel_; }

protected:
    virtual ~ControlWrapper();

    // Creates the control's window inside parent with the identifier, position and size given.
    virtual void CreateControl(CMJWindow* parent, DWORD id, const POINT& position, const SIZE& size,
                               DWORD style, DWORD extra) = 0;
    // The buttons take the current 3-D face colour again; the tree does nothing.
    virtual void RefreshControlColors() {}
    // The Options button's router marks the events it repeats as its own.
    void RepeatAsOwnEvents() { router_.stampSource = true; }

private:
    // Repeats every event to its own observers.
    class Repeater final : public CMJRouter {
    public:
        BOOL OnEvent(CMJEvent& event) override;
        bool stampSource = false;
    };

    class LayoutItem final : public ILayoutItem {
    public:
        explicit LayoutItem(ControlWrapper& w) : wrapper_(w) {}
        MJ_PART_IUNKNOWN(wrapper_)
        HRESULT STDMETHODCALLTYPE GetPosition(POINT* point) override;
        HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
        HRESULT STDMETHODCALLTYPE GetRect(RECT* rect) override;
        HRESULT STDMETHODCALLTYPE SetPosition(POINT point) override;
        HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
        HRESULT STDMETHODCALLTYPE SetRect(const RECT* rect) override;

    private:
        ControlWrapper& wrapper_;
    };

    class ControlWindow final : public IPanelControlWindow {
    public:
        explicit ControlWindow(ControlWrapper& w) : wrapper_(w) {}
        MJ_PART_IUNKNOWN(wrapper_)
        HRESULT STDMETHODCALLTYPE GetWindow(CMJWindow** window) override;
        LONG STDMETHODCALLTYPE Request4() override { return 1; }
        CMJWindow* STDMETHODCALLTYPE GetControl() override { return wrapper_.GetControl(); }
        LONG STDMETHODCALLTYPE Request6() override { return 0; }

    private:
        ControlWrapper& wrapper_;
    };

    // What SetNotifier registers with the player's notifier: the wrapper itself has no use for
    // player state reports, so it takes them and does nothing.
    class StateSink final : public IPlayerStateSink {
    public:
        explicit StateSink(ControlWrapper& w) : wrapper_(w) {}
        MJ_PART_IUNKNOWN(wrapper_)
        HRESULT STDMETHODCALLTYPE OnStateChange(DWORD, DWORD) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnStateReport(DWORD) override { return 0; }

    private:
        ControlWrapper& wrapper_;
    };

    void DropNotifier();

    LONG refs_ = 0;
    IPanel* panel_ = nullptr;
    IPlayerNotifier* notifier_ = nullptr;
    IGeometryHook* hook_ = nullptr;
    bool sinkAdded_ = false;  // stateSink_ is registered with notifier_
    DWORD kind_ = 0;
    Repeater router_;
    LayoutItem layoutItem_{*this};
    ControlWindow controlWindow_{*this};
    StateSink stateSink_{*this};
};
