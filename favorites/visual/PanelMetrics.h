// The Visual Favorites panel's layout in design units (one unit is one pixel when the screen
// mapping factors are 100): the panel, the tree above a row of two buttons.
#pragma once

namespace panel_metrics {

inline constexpr int kPanelWidth = 166;
inline constexpr int kPanelHeight = 200;
inline constexpr int kTreeLeftMargin = 1;
inline constexpr int kTreeRightMargin = 1;
inline constexpr int kTreeTopMargin = 1;
inline constexpr int kGapBelowTree = 3;
inline constexpr int kButtonGap = 2;
inline constexpr int kButtonHeight = 20;
inline constexpr int kOptionsButtonWidth = 55;

inline constexpr int kTreeX = kTreeLeftMargin;
inline constexpr int kTreeY = kTreeTopMargin;
inline constexpr int kTreeWidth = kPanelWidth - kTreeLeftMargin - kTreeRightMargin;
inline constexpr int kTreeHeight = kPanelHeight - kTreeTopMargin - kGapBelowTree - kButtonHeight;
inline constexpr int kButtonRowY = kPanelHeight - kButtonHeight;
inline constexpr int kAddButtonX = kButtonGap;
inline constexpr int kAddButtonWidth = (kPanelWidth / 5) * 3 - kButtonGap;
// Also the right limit of the Add button.
inline constexpr int kOptionsButtonX = kPanelWidth - kOptionsButtonWidth;

static_assert(kTreeWidth == 164 && kTreeHeight == 176 && kButtonRowY == 180);
static_assert(kAddButtonWidth == 97 && kOptionsButtonX == 111);

}  // namespace panel_metrics
