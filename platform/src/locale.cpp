// Locale information: the decimal separator.
#include <clocale>
#include <cstring>
#include <string>

#include "internal.h"
#include "mjplatform/windows.h"

extern "C" {

int GetLocaleInfoA(LCID /*locale*/, LCTYPE type, LPSTR data, int size) {
    if (type != LOCALE_SDECIMAL) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (size < 0 || (size > 0 && data == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // An override wins over the C library's locale. Without one, localeconv gives the separator of
    // the locale now in force, and "." stands in when that is missing or empty.
    std::string decimal = mjplatform::DecimalOverride();
    if (decimal.empty()) {
        const char* point = std::localeconv()->decimal_point;
        decimal = point != nullptr && *point != '\0' ? point : ".";
    }
    // Counts the NUL, so "." needs 2; size 0 asks for this count and leaves data untouched.
    const int needed = static_cast<int>(decimal.size()) + 1;
    if (size == 0) {
        return needed;
    }
    if (size < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(data, decimal.c_str(), static_cast<size_t>(needed));
    return needed;
}

}  // extern "C"
