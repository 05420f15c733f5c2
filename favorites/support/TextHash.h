// The hash of text keys: h * 33 plus the first byte of each character taken as a signed byte, so
// that the trail byte of a double-byte character does not enter it.
#pragma once

#include "mjplatform/types.h"

UINT TextHash(const char* key);
