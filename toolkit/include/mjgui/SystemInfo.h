// Screen mapping and frame sizes.
#pragma once

#include "mjgui/Export.h"
#include "mjplatform/types.h"

class MJGUI_API CMJSystemInfo {
public:
    // Percentages by which design sizes are scaled on this screen (100 = no scaling). Both are
    // the screen's logical dots per inch over 96 unless a test set them.
    static void GetScreenMappingFactors(int* horizontal, int* vertical);
    // For tests: fixes the factors; (0, 0) returns to the screen's own.
    static void SetScreenMappingFactors(int horizontal, int vertical);
    // The decoration a frame of that style adds around its client area (both borders and the
    // caption): width in cx, height in cy.
    static void GetFrameSize(SIZE* size, DWORD style = 0);
};
