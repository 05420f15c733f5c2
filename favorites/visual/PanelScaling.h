// Design units to screen pixels: a value v becomes trunc(factor * 0.01 * v), with the screen's
// horizontal mapping factor for widths and x, the vertical one for heights and y.
#pragma once

#include "mjplatform/types.h"

int ScaleX(int value);
int ScaleY(int value);
POINT ScalePoint(POINT point);
SIZE ScaleSize(SIZE size);
