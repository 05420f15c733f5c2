// The frame a panel floats in: it paints its client area and the panel's background, bounds
// its tracking size, tells the host's site when the user closes or moves it, and remembers
// where on the screen it is.
#pragma once

#include "mjgui/Frame.h"

class PanelBase;

class PanelFrame final : public CMJFrame {
public:
    explicit PanelFrame(PanelBase& panel) : panel_(panel) {}

    BOOL OnEvent(CMJEvent& event) override;

    // The frame's screen position as last recorded.
    POINT RecordedPosition() const { return recorded_; }
    // Records a screen position the frame was just given.
    void RecordPosition(POINT position) { recorded_ = position; }

private:
    void OnMoved(POINT position);
    void Paint();

    PanelBase& panel_;
    bool inMoveHandler_ = false;
    POINT recorded_{0, 0};
};
