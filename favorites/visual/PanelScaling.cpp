/*
 * Converts design units to pixels by reading the screen's mapping factors anew on each call and
 * multiplying, so no result depends on an earlier one.
 */
#include "visual/PanelScaling.h"

#include "mjgui/SystemInfo.h"

namespace {

// Truncated toward zero, not rounded: 150 % of 164 is 246, 120 % of 176 is 211.
int Scale(int factor, int value) {
    // The first product is already a double, so large values do not overflow int multiplication;
    // 150 and -3 give -4.5, hence -4.
    return static_cast<int>(factor * 0.01 * value);
}

void Factors(int* horizontal, int* vertical) {
    *horizontal = 100;
    *vertical = 100;
    CMJSystemInfo::GetScreenMappingFactors(horizontal, vertical);
}

}  // namespace

int ScaleX(int value) {
    int h, v;
    Factors(&h, &v);
    return Scale(h, value);
}

int ScaleY(int value) {
    int h, v;
    Factors(&h, &v);
    return Scale(v, value);
}

POINT ScalePoint(POINT point) {
    int h, v;
    Factors(&h, &v);
    return POINT{Scale(h, point.x), Scale(v, point.y)};
}

SIZE ScaleSize(SIZE size) {
    int h, v;
    Factors(&h, &v);
    return SIZE{Scale(h, size.cx), Scale(v, size.cy)};
}
