// One icon of the favorites' icon strip (bitmap 121: 16 x 16 icons side by side).
#pragma once

#include "mjplatform/types.h"

class CMJBitmapImage;

// The icon number an image text names: its leading decimal digits, 0 for an empty or non-numeric
// text, -1 for a negative or huge number.
int FavoriteIconNumber(const char* imageText);

// A new 16 x 16 image of icon n (empty for a number the strip does not hold), or null when the
// strip cannot be loaded. The strip's transparent
// colour becomes the toolkit's face-colour key (magenta), so that a button shows its own face
// around the icon. The caller owns the image.
CMJBitmapImage* LoadFavoriteIcon(int n);
