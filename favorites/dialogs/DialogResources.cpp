#include "DialogResources.h"

#include "ResourceBinding.h"

SharedString LoadDialogString(WORD number, int size) {
    if (size <= 0) {
        return SharedString();
    }
    SharedString text;
    char* buffer = text.OpenBuffer(size);
    buffer[0] = '\0';
    LoadResourceString(DialogResourceId(number), buffer, size);
    buffer[size - 1] = '\0';
    text.CloseBuffer();
    return text;
}
