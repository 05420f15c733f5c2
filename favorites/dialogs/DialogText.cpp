#include "dialogs/DialogText.h"

#include "mjgui/Edit.h"
#include "mjgui/ListBox.h"
#include "mjgui/PopupList.h"

SharedString ReadText(int size, const std::function<void(char*, int)>& read) {
    SharedString text;
    if (size <= 0) {
        return text;
    }
    char* buffer = text.OpenBuffer(size);
    // A read that writes nothing then yields an empty text.
    buffer[0] = '\0';
    read(buffer, size);
    // At most size - 1 bytes survive, 511 for a size of 512.
    buffer[size - 1] = '\0';
    text.CloseBuffer();
    return text;
}

bool IsBlank(const char* text) {
    SharedString trimmed(text);
    // One end is enough: text made only of white space is emptied from the right.
    trimmed.TrimRight();
    return trimmed.IsEmpty();
}

SharedString EditText(const CMJEdit& edit, int size) {
    return ReadText(size, [&edit](char* buffer, int n) { edit.GetText(buffer, n); });
}

SharedString PopupListText(const XMJPopupList& list, int size) {
    return ReadText(size, [&list](char* buffer, int n) { list.GetText(buffer, n); });
}

SharedString PopupListEntry(const XMJPopupList& list, int index, int size) {
    return ReadText(size,
                    [&list, index](char* buffer, int n) { list.GetString(index, buffer, n); });
}

SharedString ListBoxEntry(const CMJListBox& list, int index, int size) {
    return ReadText(size, [&list, index](char* buffer, int n) { list.GetText(index, buffer, n); });
}
