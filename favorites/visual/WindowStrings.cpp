/*
 * Builds the window's texts in fixed buffers the caller owns: a resource string as loaded, or
 * pieces joined by AppendCut, which carries the running length from one piece to the next.
 */
#include "visual/WindowStrings.h"

#include <cstring>

#include "binding/ResourceBinding.h"
#include "support/DbcsText.h"

namespace {

constexpr DWORD kWindowContainer = 9;

// Appends as much of text as fits, never splitting a character.
void AppendCut(char* out, size_t& length, size_t capacity, const char* text) {
    if (length >= capacity) {
        return;
    }
    const size_t bytes =
        static_cast<size_t>(DbcsFitLength(text, static_cast<int>(capacity - length)));
    std::memcpy(out + length, text, bytes);
    length += bytes;
}

}  // namespace

void LoadWindowString(WORD number, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    // Set before the load, so the caller still has a terminated text if nothing is written.
    buffer[0] = '\0';
    // Container in the high 16 bits, number in the low: string 109 is requested as 0x9006D.
    LoadResourceString((kWindowContainer << 16) | number, buffer, size);
}

void FormatWithFolder(WORD number, const char* folder, char (&text)[kMenuTextSize]) {
    char format[kMenuTextSize];
    LoadWindowString(number, format, sizeof format);
    const size_t capacity = kMenuTextSize - 1;
    size_t length = 0;
    char* placeholder = std::strstr(format, "%s");
    // Splits the format in two here; the tail starts at placeholder + 2, past the "%s".
    if (placeholder != nullptr) {
        *placeholder = '\0';
    }
    AppendCut(text, length, capacity, format);
    if (placeholder != nullptr) {
        AppendCut(text, length, capacity, folder != nullptr ? folder : "");
        AppendCut(text, length, capacity, placeholder + 2);
    }
    text[length] = '\0';
}

void FormatDeleteFavoriteQuestion(const char* title, char (&text)[kQuestionSize]) {
    const size_t capacity = kQuestionSize - 1;
    size_t length = 0;
    AppendCut(text, length, capacity, "Delete the favorite \"");
    // The opening takes 21 of 399 bytes, so a title over 376 crowds out the closing mark.
    AppendCut(text, length, capacity, title != nullptr ? title : "");
    AppendCut(text, length, capacity, "\"?");
    text[length] = '\0';
}
