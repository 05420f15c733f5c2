// Host widgets as toolkit windows (host/mjgui/HostBridge.h).
#include "mjgui/HostBridge.h"

#include "Internal.h"
#include "WindowImpl.h"

BOOL MJBindHostWidget(CMJWindow* window, QWidget* widget) {
    // A null argument or a window that is already valid gives FALSE before anything changes, so a
    // second call cannot replace the first binding.
    if (window == nullptr || widget == nullptr || window->IsValid()) {
        return FALSE;
    }
    mjgui::EnsureApplication();
    window->GetImpl()->Bind(widget, false, 0);
    CMJWindowImpl::CallAttached(window);
    // Validity is read after CallAttached, so the answer reflects whatever the attach step did to
    // the window.
    return window->IsValid();
}

QWidget* MJWidgetOfWindow(const CMJWindow* window) {
    return mjgui::WidgetOf(window);
}

QString MJTextFromAnsi(const char* text) {
    return mjgui::FromAnsi(text);
}

std::string MJTextToAnsi(const QString& text) {
    return mjgui::ToAnsi(text);
}

int MJCopyTextToAnsi(const QString& text, char* buffer, int size) {
    return mjgui::CopyAnsi(text, buffer, size);
}
