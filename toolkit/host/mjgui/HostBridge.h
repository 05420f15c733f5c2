// For host programs only: ties the host's own Qt widgets to toolkit windows, so that a host can
// hand a plug-in a toolkit window (a dialog parent, a panel's dock site) that lives inside its
// Qt user interface. The plug-in never sees this header.
#pragma once

#include <QString>
#include <string>

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class CMJWindow;
class QWidget;

// Binds window to a widget the host owns: the window gets a handle that CMJWindow::GetMJWindow
// maps back to it, its children are created inside the widget, and the widget's events reach
// the window's OnEvent. The window never deletes the widget; when the widget goes first, the
// window simply reports no window. FALSE when the window already has a widget or widget is
// null.
MJGUI_API BOOL MJBindHostWidget(CMJWindow* window, QWidget* widget);
// The widget behind a toolkit window (the frame itself for frames), null without a window.
MJGUI_API QWidget* MJWidgetOfWindow(const CMJWindow* window);

// Text of the ANSI code page (what the plug-in's strings are) to and from Qt strings, converted
// as the toolkit converts every text it shows.
MJGUI_API QString MJTextFromAnsi(const char* text);
MJGUI_API std::string MJTextToAnsi(const QString& text);
// Copies text into buffer (size bytes with the NUL), cut between characters; returns the bytes
// copied without the NUL.
MJGUI_API int MJCopyTextToAnsi(const QString& text, char* buffer, int size);
