// The library's result for an operation the object's state does not allow: changing a buffer that
// more than one holder references, storing a null buffer.
#pragma once

#include "mjplatform/types.h"

#define MJ_E_NOT_ALLOWED MJ_HRESULT(0x80040009)
