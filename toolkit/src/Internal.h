// Shared state and helpers of the toolkit's implementation (never installed).
#pragma once

#include <QString>
#include <string>

#include "mjplatform/types.h"

class CMJWindow;
class QWidget;

namespace mjgui {

// ANSI code page <-> Qt text, through the platform's code-page conversion.
QString FromAnsi(const char* text, int length = -1);
std::string ToAnsi(const QString& text);
// Copies text into buffer (size bytes including the NUL), cutting only between characters.
// Returns the number of bytes copied (without the NUL).
int CopyAnsi(const QString& text, char* buffer, int size);
// The longest prefix of text whose ANSI form has at most maxBytes bytes.
QString CutToAnsiBytes(const QString& text, int maxBytes);
int AnsiLength(const QString& text);

// Makes sure an application object exists (creating one when the process has none).
void EnsureApplication();
bool IsHeadless();

// Timers and posted messages (Timer.cpp, PostedMessages.cpp).
void ReapCancelledTimers();
void RescheduleTimers();
void DeleteAllCancelledTimers();
void ResetTimers();
int DeliverPostedMessages(bool untilEmpty);
void DropPostedMessages();
void SchedulePostedDelivery();

// Before the application object goes: every window's and menu's Qt object is deleted (the
// toolkit objects stay and report no window), the system drawing objects are freed.
void DestroyAllWindows();
void DestroyAllMenus();
void DeleteSystemObjects();
void FlushDeletions();

}  // namespace mjgui
