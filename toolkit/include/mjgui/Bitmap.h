// Native bitmaps made from encoded images.
#pragma once

#include <cstddef>

#include "mjgui/Export.h"
#include "mjplatform/types.h"

// Decodes PNG bytes into a new bitmap; null when the data is not an image. The caller owns it
// and frees it with MJDeleteBitmap.
extern "C" MJGUI_API HBITMAP MJCreateBitmapFromImageData(const BYTE* data, size_t size);
extern "C" MJGUI_API void MJDeleteBitmap(HBITMAP bitmap);
// Size of a bitmap; FALSE for an unknown handle.
extern "C" MJGUI_API BOOL MJGetBitmapSize(HBITMAP bitmap, SIZE* size);
