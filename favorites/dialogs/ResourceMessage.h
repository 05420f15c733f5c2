// Message boxes whose text and caption are resource strings of container 34.
#pragma once

#include "mjplatform/types.h"

class CMJWindow;

// Shows the message box on parent with string text (read into textSize bytes) and string caption
// (read into captionSize bytes); returns the button pressed (IDOK, IDCANCEL ...).
int ShowResourceMessage(CMJWindow* parent, WORD text, int textSize, WORD caption, int captionSize,
                        UINT style);
