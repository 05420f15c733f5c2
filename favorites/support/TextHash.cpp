#include "TextHash.h"

#include "DbcsText.h"

UINT TextHash(const char* key) {
    UINT h = 0;
    for (const char* p = key; *p != '\0'; p = DbcsNext(p)) {
        h = h * 33 + static_cast<UINT>(static_cast<int>(static_cast<signed char>(*p)));
    }
    return h;
}
