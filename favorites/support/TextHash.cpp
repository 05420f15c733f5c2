#include "support/TextHash.h"

#include "support/DbcsText.h"

UINT TextHash(const char* key) {
    UINT h = 0;
    // Only a double-byte code page skips bytes (the trail bytes); no boundary matters to a hash,
    // so UTF-8 text is hashed byte by byte like any other single-byte text.
    const bool doubleByte = DbcsEnabled() != 0;
    for (const char* p = key; *p != '\0'; p = doubleByte ? DbcsNext(p) : p + 1) {
        h = h * 33 + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*p)));
    }
    return h;
}
