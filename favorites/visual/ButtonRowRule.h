// The bottom row of the Visual Favorites panel, in design units: the Add to Favorites button at
// the left widens to show its text, up to the Options button; a wider Options image moves the
// Options button left, but never onto the Add button.
#pragma once

// The Add button's width for the smallest width that shows its picture and text.
int AddButtonWidth(int minimumWidth);

struct OptionsButtonSpan {
    int x;
    int width;
};
OptionsButtonSpan OptionsButtonPlacement(int imageWidth, int addButtonWidth);
