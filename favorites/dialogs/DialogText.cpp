#include "DialogText.h"

#include "mjgui/Edit.h"
#include "mjgui/ListBox.h"
#include "mjgui/PopupList.h"

namespace {

template <typename Read>
SharedString ReadInto(int size, Read read) {
    if (size <= 0) {
        return SharedString();
    }
    SharedString text;
    char* buffer = text.OpenBuffer(size);
    buffer[0] = '\0';
    read(buffer, size);
    buffer[size - 1] = '\0';
    text.CloseBuffer();
    return text;
}

}  // namespace

bool IsBlank(const char* text) {
    SharedString trimmed(text);
    trimmed.TrimRight();
    return trimmed.IsEmpty();
}

SharedString EditText(const CMJEdit& edit, int size) {
    return ReadInto(size, [&edit](char* buffer, int n) { edit.GetText(buffer, n); });
}

SharedString PopupListText(const XMJPopupList& list, int size) {
    return ReadInto(size, [&list](char* buffer, int n) { list.GetText(buffer, n); });
}

SharedString PopupListEntry(const XMJPopupList& list, int index, int size) {
    return ReadInto(size,
                    [&list, index](char* buffer, int n) { list.GetString(index, buffer, n); });
}

SharedString ListBoxEntry(const CMJListBox& list, int index, int size) {
    return ReadInto(size, [&list, index](char* buffer, int n) { list.GetText(index, buffer, n); });
}
