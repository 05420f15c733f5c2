/*
 * Measures each item in the box's own font and puts a tooltip over those that do not fit. OnEvent
 * repeats this on sizing and showing only, so code that changes the items must call FitItemTips
 * itself.
 */
#include "dialogs/TipListBox.h"

#include "dialogs/DialogText.h"
#include "mjgui/Drawing.h"

namespace {

constexpr int kItemReadSize = 513;
constexpr int kTipMargin = 20;

}  // namespace

void TipListBox::FitItemTips() {
    RemoveAllToolTips();
    SIZE box{0, 0};
    GetSize(&box);
    CMJScreenDC dc;
    const HFONT previous = dc.SelectFont(GetFont());
    for (int index = GetCount() - 1; index >= 0; --index) {
        const SharedString text = ListBoxEntry(*this, index, kItemReadSize);
        // In a box 200 pixels wide, a text of 180 fits and one of 181 gets a tooltip.
        if (dc.GetTextExtent(text).cx <= box.cx - kTipMargin) {
            continue;
        }
        RECT item{};
        if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index),
                        reinterpret_cast<LPARAM>(&item)) != LB_ERR) {
            item.bottom -= 1;
            AddToolTip(item, text);
        }
    }
    dc.SelectFont(previous);
}

BOOL TipListBox::OnEvent(CMJEvent& event) {
    if (event.GetType() == MJEVENT_WINDOW &&
        (event.GetCode() == MJCODE_WINDOW_SIZED || event.GetCode() == MJCODE_WINDOW_SHOWN)) {
        FitItemTips();
    }
    return CMJListBox::OnEvent(event);
}
