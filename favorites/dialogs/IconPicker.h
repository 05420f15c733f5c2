// The popup grid of icons that the favorite dialog's icon button opens: 7 columns by 6 rows of the
// strip's first 42 icons. Moving the mouse highlights the cell under it; releasing the left button
// over a cell stores that icon in the favorite and shows it on the button. The arrow keys move the
// highlight (from the favorite's icon) and Return or Space chooses the highlighted cell. Escape or
// losing the activation closes the grid without a change.
//
// The picker never destroys itself: closing posts WM_COMMAND (command 50000, notification 0x200,
// the picker's handle in lParam) to the dialog, which frees the picker once that message arrives,
// after the picker's own event handling has returned.
#pragma once

#include "mjgui/Drawing.h"
#include "mjgui/Frame.h"

class CMJImageButton;
class Favorite;

class IconPicker final : public CMJFrame {
public:
    enum : int {
        kColumns = 7,
        kRows = 6,
        kCellPitch = 22,
        kWidth = 162,
        kHeight = 140,
    };
    // wParam of the close request: notification code 0x200 in the high word, command 50000.
    static constexpr WPARAM kCloseCommand = 0x0200C350;

    // Borrows both; the picker writes the chosen icon into favorite and onto button.
    IconPicker(Favorite* favorite, CMJImageButton* button);
    ~IconPicker() override;

    // Creates the grid's frame right-aligned under the button and shows it. FALSE when the frame
    // cannot be created.
    BOOL Open();

    // The cell of a client point, or -1 outside the grid.
    static int CellAt(int x, int y);
    int HighlightedCell() const { return highlighted_; }
    // Whether the close request has been posted.
    bool IsClosing() const { return closing_; }

    BOOL OnEvent(CMJEvent& event) override;

private:
    void Paint(CMJDC& dc);
    // Draws the cell's sunken frame, or removes it.
    void DrawCellFrame(CMJDC& dc, int cell, bool highlighted);
    void MoveHighlight(int cell);
    // Handles a key of the grid; false for keys it does not take.
    bool Key(int virtualKey);
    void Choose(int cell);
    void Close();

    Favorite* favorite_;
    CMJImageButton* button_;
    CMJBitmapImage strip_;
    int highlighted_ = -1;
    bool closing_ = false;
};
