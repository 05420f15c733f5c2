/*
 * Shares the row's width between two buttons by fixed limits.
 */
#include "visual/ButtonRowRule.h"

#include "visual/PanelMetrics.h"

using namespace panel_metrics;

int AddButtonWidth(int minimumWidth) {
    if (minimumWidth <= kAddButtonWidth) {
        return kAddButtonWidth;
    }
    // When the gap no longer fits, the width becomes kOptionsButtonX exactly.
    return minimumWidth + kButtonGap < kOptionsButtonX ? minimumWidth : kOptionsButtonX;
}

OptionsButtonSpan OptionsButtonPlacement(int imageWidth, int addButtonWidth) {
    if (imageWidth <= kOptionsButtonWidth) {
        return {kOptionsButtonX, kOptionsButtonWidth};
    }
    // Keeps the right edge: an image 10 units wider starts 10 further left.
    OptionsButtonSpan span{kOptionsButtonX - (imageWidth - kOptionsButtonWidth), imageWidth};
    if (span.x < addButtonWidth + kButtonGap) {
        span.x = addButtonWidth + 3;
    }
    return span;
}
