/*
 * Turns a host's buffer into a string, scanning for the NUL within the reported size because
 * strlen could run past an unterminated text.
 */
#include "support/BufferText.h"

std::string BufferText(IDataBuffer* buffer) {
    if (buffer == nullptr) {
        return std::string();
    }
    BYTE* data = nullptr;
    ULONG size = 0;
    if (FAILED(buffer->GetData(&data, &size)) || data == nullptr) {
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(data);
    ULONG length = 0;
    while (length < size && text[length] != '\0') {
        ++length;
    }
    return std::string(text, length);
}
