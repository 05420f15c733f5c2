// The queued answers of the automation API, as the toolkit's dialogs consume them.
#pragma once

#include <string>

#include "mjgui/Automation.h"

namespace mjgui {

bool TakeMessageBoxAnswer(int* answer);
// path empty and cancelled true: the answer is to cancel.
bool TakeFileDialogAnswer(std::string* path, bool* cancelled);
bool TakeDialogScript(DWORD templateId, MJDialogScript* script);
bool TakeMenuAnswer(UINT* itemId);
void Record(MJAutomationRecord record);
void CountUnanswered();
void CountFailure();

}  // namespace mjgui
