#include "dialogs/IconPicker.h"

#include <vector>

#include "dialogs/DialogResources.h"
#include "dialogs/LoadFavoriteIcon.h"
#include "favorites/Favorite.h"
#include "mjgui/Button.h"
#include "mjplatform/crt.h"

namespace {

constexpr DWORD kPickerStyle = MJFRAME_POPUP | MJFRAME_OWNED;  // 0x2200
// Cells start at 2 and are 22 wide while icons are 16, so an icon at 5 has 3 pixels free on both
// sides.
constexpr int kIconOffset = 5;
constexpr int kFrameOffset = 2;

COLORREF StripTransparentColor() {
    return RGB(kFavoriteIconsTransparent.red, kFavoriteIconsTransparent.green,
               kFavoriteIconsTransparent.blue);
}

POINT PointOf(const CMJEvent& event) {
    const auto packed = static_cast<DWORD>(event.GetParam2());
    // The cast to SHORT keeps the sign: a low word of 0xFFFF is x = -1, not 65535.
    return POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
}

}  // namespace

IconPicker::IconPicker(Favorite* favorite, CMJImageButton* button)
    : favorite_(favorite), button_(button) {}

IconPicker::~IconPicker() {
    Destroy();
}

BOOL IconPicker::Open() {
    RECT buttonRect{};
    button_->GetScreenRect(&buttonRect);
    // The left edge is worked out from the button's right edge: a button ending at 500 puts the
    // frame at 338.
    if (!Create(button_->GetParent(), "", kPickerStyle, buttonRect.right - kWidth,
                buttonRect.bottom, kWidth, kHeight)) {
        return FALSE;
    }
    // A strip that fails to load does not stop the grid; Paint then leaves the icons out.
    strip_.LoadFromResource(DialogResourceId(kBitmapFavoriteIcons));
    Show(TRUE);
    SetForegroundWindow();
    return TRUE;
}

int IconPicker::CellAt(int x, int y) {
    // Integer division rounds toward zero, as the grid's hit test always has.
    const int column = (x - kFrameOffset) / kCellPitch;
    const int row = (y - kFrameOffset) / kCellPitch;
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
        return -1;
    }
    // Point (50, 30) gives column 48 / 22 = 2 and row 28 / 22 = 1, so cell 2 + 7 * 1 = 9.
    return column + kColumns * row;
}

BOOL IconPicker::OnEvent(CMJEvent& event) {
    switch (event.GetCode()) {
        case MJCODE_MOUSE_MOVE:
            if (event.GetType() == MJEVENT_MOUSE && !closing_) {
                const POINT p = PointOf(event);
                MoveHighlight(CellAt(p.x, p.y));
                return TRUE;
            }
            break;
        case MJCODE_MOUSE_UP:
            if (event.GetType() == MJEVENT_MOUSE && !closing_) {
                const POINT p = PointOf(event);
                Choose(CellAt(p.x, p.y));
                return TRUE;
            }
            break;
        case MJCODE_KEY:
            if (event.GetType() == MJEVENT_KEY && !closing_ &&
                Key(static_cast<int>(event.GetParam1()))) {
                return TRUE;
            }
            break;
        case MJCODE_WINDOW_ACTIVATION:
            if (event.GetType() == MJEVENT_WINDOW && event.GetParam1() == 0) {
                Close();
                return TRUE;
            }
            break;
        case MJCODE_WINDOW_PAINT:
            if (event.GetType() == MJEVENT_WINDOW) {
                CMJDC dc(reinterpret_cast<HDC>(event.GetParam1()));
                Paint(dc);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return CMJFrame::OnEvent(event);
}

void IconPicker::Paint(CMJDC& dc) {
    RECT client{};
    GetClientRect(&client);
    dc.FillRect(client, CMJDrawHelper::GetMenuBrush());
    if (strip_.IsLoaded()) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int icon = column + kColumns * row;
                dc.DrawImageTransparent(kIconOffset + kCellPitch * column,
                                        kIconOffset + kCellPitch * row, &strip_,
                                        StripTransparentColor(), kFavoriteIconSize * icon, 0,
                                        kFavoriteIconSize, kFavoriteIconSize);
            }
        }
    }
    // A repaint keeps the highlight the mouse gave.
    if (highlighted_ >= 0) {
        DrawCellFrame(dc, highlighted_, true);
    }
}

void IconPicker::DrawCellFrame(CMJDC& dc, int cell, bool highlighted) {
    const int left = kFrameOffset + kCellPitch * (cell % kColumns);
    const int top = kFrameOffset + kCellPitch * (cell / kColumns);
    const int right = left + kCellPitch;
    const int bottom = top + kCellPitch;
    // A frame is removed by drawing it again in the colour Paint fills the client area with.
    CMJPen background(MJPEN_SOLID, 1, CMJDrawHelper::GetMenuBrush()->GetColor());
    const HPEN previous = dc.SelectPen(highlighted ? CMJDrawHelper::Get3dShadowPen() : &background);
    // The left and top edges take the shadow pen, the right and bottom the highlight pen, which
    // makes the cell look sunken. Cell 9 is framed from (46, 24) to (68, 46).
    dc.MoveTo(left, bottom);
    dc.LineTo(left, top);
    dc.LineTo(right, top);
    dc.SelectPen(highlighted ? CMJDrawHelper::Get3dHighlightPen() : &background);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    // The old pen goes back before background is destroyed, as GDI cannot delete a pen that is
    // still selected.
    dc.SelectPen(previous);
}

void IconPicker::MoveHighlight(int cell) {
    // Off the grid the last highlight stays.
    if (cell < 0 || cell == highlighted_) {
        return;
    }
    CMJClientDC dc(this);
    // Neighbouring cells share an edge line, x = 24 for cells 0 and 1, so the old frame must go
    // before the new one is drawn.
    if (highlighted_ >= 0) {
        DrawCellFrame(dc, highlighted_, false);
    }
    highlighted_ = cell;
    DrawCellFrame(dc, highlighted_, true);
}

bool IconPicker::Key(int virtualKey) {
    constexpr int kEscape = 27, kReturn = 13, kSpace = 32;
    constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    if (virtualKey == kEscape) {
        Close();
        return true;
    }
    if (virtualKey == kReturn || virtualKey == kSpace) {
        Choose(highlighted_);
        return true;
    }
    if (virtualKey < kLeft || virtualKey > kDown) {
        return false;
    }
    const int cells = kColumns * kRows;
    if (highlighted_ < 0) {
        // The first arrow shows where the favorite's own icon is.
        const int own = FavoriteIconNumber(favorite_->image);
        MoveHighlight(own >= 0 && own < cells ? own : 0);
        return true;
    }
    int column = highlighted_ % kColumns;
    int row = highlighted_ / kColumns;
    if (virtualKey == kLeft) {
        column = (column + kColumns - 1) % kColumns;
    } else if (virtualKey == kRight) {
        column = (column + 1) % kColumns;
    } else if (virtualKey == kUp) {
        row = (row + kRows - 1) % kRows;
    } else {
        row = (row + 1) % kRows;
    }
    MoveHighlight(column + kColumns * row);
    return true;
}

void IconPicker::Choose(int cell) {
    if (cell < 0) {
        return;
    }
    char number[16];
    _itoa(cell, number, 10);
    // The image is stored as decimal text, which FavoriteIconNumber can read back: cell 9 becomes
    // "9".
    favorite_->SetImage(number);
    button_->SetButtonImage(LoadFavoriteIcon(cell));
    Close();
}

void IconPicker::Close() {
    if (closing_) {
        return;
    }
    // Set before the other steps, so that a loss of activation during them cannot post a second
    // request.
    closing_ = true;
    button_->SetPushed(FALSE);
    CMJWindow* dialog = button_->GetParent();
    if (dialog == nullptr) {
        return;
    }
    // Setting the title again repaints the dialog's caption, which the grid's activation dimmed.
    std::vector<char> title(static_cast<size_t>(dialog->GetTitleLength()) + 1, '\0');
    dialog->GetTitle(title.data(), static_cast<int>(title.size()));
    dialog->SetTitle(title.data());
    PostMessageA(dialog->GetHandle(), WM_COMMAND, kCloseCommand,
                 reinterpret_cast<LPARAM>(GetHandle()));
}
