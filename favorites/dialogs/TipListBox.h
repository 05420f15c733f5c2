// A list box that gives every item too wide for it a tooltip showing the whole text.
#pragma once

#include "mjgui/ListBox.h"

class TipListBox : public CMJListBox {
public:
    // Replaces the tooltips: one over each item whose text is wider than the box less 20 pixels.
    void FitItemTips();

    // A resize or show of the box fits the tooltips again before the toolkit handles it.
    BOOL OnEvent(CMJEvent& event) override;
};
