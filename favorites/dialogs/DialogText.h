// Reading the text of the dialogs' controls, and the blank-text rule of their OK buttons.
#pragma once

#include <functional>

#include "favorites/SharedString.h"

class CMJEdit;
class XMJPopupList;
class CMJListBox;

// What read(buffer, size) writes into a buffer of size bytes, as a string cut at its first NUL;
// empty for a size of 0 or less.
SharedString ReadText(int size, const std::function<void(char*, int)>& read);

// Whether text holds nothing but white space (an empty text included).
bool IsBlank(const char* text);

// The control's text, read into a buffer of size bytes.
SharedString EditText(const CMJEdit& edit, int size);
SharedString PopupListText(const XMJPopupList& list, int size);
SharedString PopupListEntry(const XMJPopupList& list, int index, int size);
SharedString ListBoxEntry(const CMJListBox& list, int index, int size);
