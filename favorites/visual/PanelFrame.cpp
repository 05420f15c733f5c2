#include "visual/PanelFrame.h"

#include "mjgui/Drawing.h"
#include "visual/PanelBase.h"

namespace {

constexpr LONG kMaximumTrackingSize = 5000;
constexpr int kFrameFaceColor = MJCOLOR_BTNFACE;
constexpr int kFrameBrushStyle = 8;

}  // namespace

BOOL PanelFrame::OnEvent(CMJEvent& event) {
    if (event.GetType() == MJEVENT_MESSAGE && event.GetCode() == WM_GETMINMAXINFO) {
        if (auto* limits = reinterpret_cast<MINMAXINFO*>(event.GetParam2())) {
            limits->ptMinTrackSize = {0, 0};
            limits->ptMaxTrackSize = {kMaximumTrackingSize, kMaximumTrackingSize};
        }
        return TRUE;
    }
    if (event.GetType() != MJEVENT_WINDOW) {
        return FALSE;
    }
    switch (event.GetCode()) {
        case MJCODE_WINDOW_MOVED:
            OnMoved(
                POINT{static_cast<LONG>(event.GetParam1()), static_cast<LONG>(event.GetParam2())});
            return FALSE;
        case MJCODE_WINDOW_PAINT:
            Paint();
            return TRUE;
        case MJCODE_WINDOW_CLOSE:
            // The host decides what closing means; the frame stays as it is.
            if (IPanelSite* site = panel_.Site()) {
                site->PanelFrameNotify(panel_.PanelId(), 1);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// The event carries where the frame now is on the screen. Converting that once more through
// the parent window would count the parent's own offset twice.
void PanelFrame::OnMoved(POINT position) {
    if (inMoveHandler_) {
        return;
    }
    inMoveHandler_ = true;
    IPanelSite* site = panel_.Site();
    if (site != nullptr && site->WantsFrameMoves(panel_.PanelId()) != 0) {
        site->PanelFrameNotify(panel_.PanelId(), 1);
    }
    RecordPosition(position);
    inMoveHandler_ = false;
}

void PanelFrame::Paint() {
    CMJPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    const CMJBrush face(CMJColor(kFrameFaceColor), kFrameBrushStyle);
    dc.FillRect(client, &face);
    HDC handle = dc.GetHandle();
    panel_.PaintBackground(&handle);
}
