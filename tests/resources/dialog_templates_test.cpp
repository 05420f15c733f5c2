// The four dialog templates: the controls the dialogs attach to, their classes, texts and styles,
// and a layout that stays inside each dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "favorites/FavoritesResources.h"
#include "resources/DialogStyles.h"

namespace {

// Returns null both for an unknown number and for a resource that carries no template, so a caller
// needs a single null check.
const MJDialogTemplate* Dialog(WORD number) {
    const MJDialogResource* resource = FindDialogResource(number);
    return resource == nullptr ? nullptr : resource->dialog;
}

// Scans in template order and returns the first match, so a second control with the same id would
// stay hidden from callers; EveryNumberedControlIsKnownAndUnique rules such duplicates out. The
// dialog itself must not be null.
const MJDialogItemTemplate* Item(const MJDialogTemplate* dialog, WORD id) {
    for (WORD i = 0; i < dialog->itemCount; ++i) {
        if (dialog->items[i].id == id) {
            return &dialog->items[i];
        }
    }
    return nullptr;
}

// Subtracting the start of the item array from the found pointer yields the position in the
// template. The id must exist in the dialog, because a null from Item has no meaningful distance
// to the array.
int IndexOf(const MJDialogTemplate* dialog, WORD id) {
    return static_cast<int>(Item(dialog, id) - dialog->items);
}

// The tests that loop over every dialog take their numbers from here. A new dialog needs an entry
// here and rows in kControls for its numbered controls.
const WORD kAllDialogs[] = {105, 108, 125, 132};

TEST(DialogTemplates, TitlesSizesAndFont) {
    struct Case {
        WORD number;
        const char* title;
        SHORT cx, cy;
    } cases[] = {{125, "Add To Favorites", 155, 130},
                 {108, "Edit Favorite", 154, 161},
                 {105, "Organize Favorites", 334, 153},
                 {132, "New Folder", 174, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const MJDialogTemplate* dialog = Dialog(c.number);
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->title, c.title);
        EXPECT_EQ(dialog->cx, c.cx);
        EXPECT_EQ(dialog->cy, c.cy);
        EXPECT_STREQ(dialog->fontName, "MS Sans Serif");
        EXPECT_EQ(dialog->fontPointSize, 8);
        // Masking first and then comparing with the same mask requires all three bits at once and
        // leaves the remaining style bits free.
        EXPECT_EQ(dialog->style & (WS_POPUP | WS_CAPTION | DS_SETFONT),
                  WS_POPUP | WS_CAPTION | DS_SETFONT);
        EXPECT_EQ(dialog->style & WS_CHILD, 0u);
    }
}

// What a control must be. `type` is compared under the class's type mask (BS_TYPEMASK for
// buttons, the low two bits for combo boxes); `set` must all be present, `clear` all absent.
struct ControlCase {
    // A row is identified by dialog and id together, since ids are reused with other meanings:
    // 1016 is a group box in dialog 125 but an edit box in 108, and 1022 is a label in 125 but the
    // Delete button in 105.
    WORD dialog;
    WORD id;
    const char* className;
    const char* text;  // null: not checked (boxes the dialog fills)
    DWORD type;
    DWORD set;
    DWORD clear;
};

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP;

// Hidden controls, 1001 and 1011, list WS_VISIBLE under `clear`, so making one visible in its
// template fails the test. Classes other than BUTTON and COMBOBOX need type 0, the value TypeBits
// gives them.
const ControlCase kControls[] = {
    // Add To Favorites.
    {125, 1018, "EDIT", nullptr, 0, kShown | kTab, ES_READONLY},
    {125, 1025, "COMBOBOX", nullptr, CBS_DROPDOWN, kShown | kTab | CBS_SORT, 0},
    {125, 1016, "BUTTON", "Play Favorite from", BS_GROUPBOX, kShown, kTab},
    {125, 1004, "BUTTON", "&Beginning of Clip", BS_AUTORADIOBUTTON, kShown | kTab | WS_GROUP, 0},
    {125, 1049, "BUTTON", "&Position:", BS_AUTORADIOBUTTON, kShown, WS_GROUP},
    {125, 1000, "EDIT", nullptr, 0, kShown | ES_READONLY, 0},
    {125, 1022, "STATIC", "Select &icon for Favorite:", 0, kShown, 0},
    {125, 1001, "STATIC", nullptr, 0, WS_CHILD, WS_VISIBLE | kTab},
    {125, 1, "BUTTON", "OK", BS_DEFPUSHBUTTON, kShown | kTab, 0},
    {125, 2, "BUTTON", "Cancel", BS_PUSHBUTTON, kShown | kTab, 0},
    // Edit Favorite.
    {108, 1018, "EDIT", nullptr, 0, kShown | kTab, ES_READONLY},
    {108, 1016, "EDIT", nullptr, 0, kShown | kTab, ES_READONLY},
    {108, 1025, "COMBOBOX", nullptr, CBS_DROPDOWN, kShown | kTab | CBS_SORT, 0},
    {108, 1046, "BUTTON", "Play Favorite from", BS_GROUPBOX, kShown, kTab},
    {108, 1004, "BUTTON", "&Beginning of Clip", BS_AUTORADIOBUTTON, kShown | kTab | WS_GROUP, 0},
    {108, 1049, "BUTTON", "&Position:", BS_AUTORADIOBUTTON, kShown, WS_GROUP},
    {108, 1000, "EDIT", nullptr, 0, kShown | ES_READONLY, 0},
    {108, 1022, "STATIC", "Select &icon for Favorite:", 0, kShown, 0},
    {108, 1001, "STATIC", nullptr, 0, WS_CHILD, WS_VISIBLE | kTab},
    {108, 1, "BUTTON", "OK", BS_DEFPUSHBUTTON, kShown | kTab, 0},
    {108, 2, "BUTTON", "Cancel", BS_PUSHBUTTON, kShown | kTab, 0},
    // Organize Favorites.
    {105, 1008, "STATIC", "&Folders", 0, kShown, 0},
    {105, 1003, "LISTBOX", nullptr, 0, kShown | kTab | LBS_SORT | LBS_NOTIFY, 0},
    {105, 1012, "STATIC", "F&avorites in ", 0, kShown, 0},
    {105, 1006, "LISTBOX", nullptr, 0, kShown | kTab | LBS_SORT | LBS_NOTIFY, 0},
    {105, 1011, "STATIC", "place holder for custom txt ctl", 0, WS_CHILD, WS_VISIBLE | kTab},
    {105, 1017, "BUTTON", "&New Folder", BS_PUSHBUTTON, kShown | kTab, 0},
    {105, 1020, "BUTTON", "&Edit", BS_PUSHBUTTON, kShown | kTab, 0},
    {105, 1022, "BUTTON", "&Delete", BS_PUSHBUTTON, kShown | kTab, 0},
    {105, 1021, "BUTTON", "&Import", BS_PUSHBUTTON, kShown | kTab, 0},
    {105, 1019, "BUTTON", "E&xport", BS_PUSHBUTTON, kShown | kTab, 0},
    {105, 1, "BUTTON", "OK", BS_DEFPUSHBUTTON, kShown | kTab, 0},
    {105, 2, "BUTTON", "Cancel", BS_PUSHBUTTON, kShown | kTab, 0},
    // New Folder.
    {132, 1018, "STATIC", "Enter &name of folder:", 0, kShown, 0},
    {132, 1010, "EDIT", nullptr, 0, kShown | kTab, ES_READONLY},
    {132, 1, "BUTTON", "OK", BS_DEFPUSHBUTTON, kShown | kTab, 0},
    {132, 2, "BUTTON", "Cancel", BS_PUSHBUTTON, kShown | kTab, 0},
};

// Button kinds are numbers, not flags, so they have to be compared whole. BS_AUTORADIOBUTTON is 9
// and BS_DEFPUSHBUTTON is 1: testing 9 & 1 would take a radio button for a default button, while
// comparing the masked values 9 and 1 keeps them apart.
DWORD TypeBits(const MJDialogItemTemplate& item) {
    std::string cls = item.className;
    if (cls == "BUTTON") {
        return item.style & BS_TYPEMASK;
    }
    if (cls == "COMBOBOX") {
        // CBS_DROPDOWNLIST is 3 and so doubles as the mask for the low two bits. CBS_DROPDOWN is
        // 2, and a control of style 3 yields 3 here instead of passing as 2.
        return item.style & CBS_DROPDOWNLIST;
    }
    return 0;
}

TEST(DialogTemplates, ControlsCarryTheirIdsClassesTextsAndStyles) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " control " + std::to_string(c.id));
        const MJDialogTemplate* dialog = Dialog(c.dialog);
        ASSERT_NE(dialog, nullptr);
        const MJDialogItemTemplate* item = Item(dialog, c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->className, c.className);
        // Checked even when the row names no text, because the layout tests append item.text to a
        // std::string, which needs a non-null pointer.
        ASSERT_NE(item->text, nullptr);
        if (c.text != nullptr) {
            EXPECT_STREQ(item->text, c.text);
        }
        EXPECT_EQ(TypeBits(*item), c.type);
        // Comparing with c.set demands every listed bit, where a plain non-zero test would accept
        // just one of them. A row with `clear` 0 passes the next check trivially.
        EXPECT_EQ(item->style & c.set, c.set);
        EXPECT_EQ(item->style & c.clear, 0u);
    }
}

// Ids are how the dialogs find their controls: each appears once, and no template carries a control
// the dialog does not know about (labels without an id use IDC_STATIC).
TEST(DialogTemplates, EveryNumberedControlIsKnownAndUnique) {
    for (WORD number : kAllDialogs) {
        SCOPED_TRACE(number);
        const MJDialogTemplate* dialog = Dialog(number);
        std::vector<WORD> seen;
        for (WORD i = 0; i < dialog->itemCount; ++i) {
            const MJDialogItemTemplate& item = dialog->items[i];
            // Several labels may share IDC_STATIC, so they skip both the lookup in kControls and
            // the duplicate check.
            if (item.id == IDC_STATIC) {
                EXPECT_STREQ(item.className, "STATIC");
                continue;
            }
            bool known = false;
            for (const ControlCase& c : kControls) {
                known = known || (c.dialog == number && c.id == item.id);
            }
            EXPECT_TRUE(known) << "unexpected control " << item.id;
            // The id is compared before it is added to `seen`, otherwise each control would be
            // reported as a duplicate of itself.
            for (WORD id : seen) {
                EXPECT_NE(id, item.id) << "duplicate control " << item.id;
            }
            seen.push_back(item.id);
        }
    }
}

TEST(DialogTemplates, OnlyOkIsTheDefaultButton) {
    for (WORD number : kAllDialogs) {
        const MJDialogTemplate* dialog = Dialog(number);
        for (WORD i = 0; i < dialog->itemCount; ++i) {
            const MJDialogItemTemplate& item = dialog->items[i];
            bool isDefault = std::string(item.className) == "BUTTON" &&
                             (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
            // Comparing the two booleans checks both directions: a default button with another id
            // fails, and so does a control 1 that is not a default push button.
            EXPECT_EQ(isDefault, item.id == 1) << number << " control " << item.id;
        }
    }
}

// The two radios form one group that the position box closes, so arrow keys move between
// exactly those two.
TEST(DialogTemplates, RadioGroupHoldsExactlyTheTwoRadios) {
    for (WORD number : {WORD{125}, WORD{108}}) {
        SCOPED_TRACE(number);
        const MJDialogTemplate* dialog = Dialog(number);
        int first = IndexOf(dialog, 1004);
        // Stops the test before items[first + 2] could be read past the end of the template.
        ASSERT_LT(first + 2, dialog->itemCount);
        EXPECT_EQ(dialog->items[first + 1].id, 1049);
        // A group runs from one WS_GROUP control up to the next. kControls requires the bit on
        // 1004 and forbids it on 1049, so this bit on the third control is what ends the group
        // after two radios.
        EXPECT_NE(dialog->items[first + 2].style & WS_GROUP, 0u);
    }
}

// A label's access key moves the focus to the next control in the template, so each label
// must come directly before its box.
TEST(DialogTemplates, LabelsPrecedeTheirBoxes) {
    // Labels are found by their position before the box rather than by id, which lets the table
    // cover labels that only have IDC_STATIC.
    struct Case {
        WORD dialog;
        const char* label;
        WORD box;
    } cases[] = {{125, "&Title:", 1018},
                 {125, "&Folder:", 1025},
                 {108, "&Title:", 1018},
                 {108, "&URL:", 1016},
                 {108, "&Folder:", 1025},
                 {105, "&Folders", 1003},
                 {132, "Enter &name of folder:", 1010}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dialog) + " " + c.label);
        const MJDialogTemplate* dialog = Dialog(c.dialog);
        int box = IndexOf(dialog, c.box);
        // An index of 0 would leave no control before the box, and box - 1 would fall outside the
        // array.
        ASSERT_GT(box, 0);
        EXPECT_STREQ(dialog->items[box - 1].className, "STATIC");
        EXPECT_STREQ(dialog->items[box - 1].text, c.label);
    }
}

// Right and bottom are exclusive edges: x 10 with width 20 gives left 10 and right 30, and a
// neighbour may start at 30.
struct Rect {
    int left, top, right, bottom;
};

// The area a control covers when closed; a combo box's height includes its drop-down list.
Rect Bounds(const MJDialogItemTemplate& item) {
    // A combo box at y 20 with cy 60 ends at 32 here, not at 80, so controls lying under its
    // opened list do not count as covered.
    int height = std::string(item.className) == "COMBOBOX" ? 12 : item.cy;
    return {item.x, item.y, item.x + item.cx, item.y + height};
}

// The strict comparisons let controls touch: spans 0 to 10 and 10 to 20 do not overlap, while 0 to
// 11 and 10 to 20 do.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Edges may coincide, so a control flush with its frame still counts as inside.
bool Contains(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

bool IsGroupBox(const MJDialogItemTemplate& item) {
    return std::string(item.className) == "BUTTON" && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

TEST(DialogTemplates, ControlsFitInsideTheDialog) {
    for (WORD number : kAllDialogs) {
        const MJDialogTemplate* dialog = Dialog(number);
        for (WORD i = 0; i < dialog->itemCount; ++i) {
            const MJDialogItemTemplate& item = dialog->items[i];
            SCOPED_TRACE(std::to_string(number) + " control " + std::to_string(item.id) + " " +
                         item.text);
            EXPECT_GT(item.cx, 0);
            EXPECT_GT(item.cy, 0);
            EXPECT_GE(item.x, 0);
            EXPECT_GE(item.y, 0);
            // Uses the raw cx and cy instead of Bounds, so that a combo box's opened list has to
            // fit as well. Ending exactly on the dialog's edge is allowed.
            EXPECT_LE(item.x + item.cx, dialog->cx);
            EXPECT_LE(item.y + item.cy, dialog->cy);  // combo boxes with their lists
        }
    }
}

// Visible controls do not cover one another, except that a group box frames its radios.
TEST(DialogTemplates, VisibleControlsDoNotOverlap) {
    for (WORD number : kAllDialogs) {
        const MJDialogTemplate* dialog = Dialog(number);
        for (WORD i = 0; i < dialog->itemCount; ++i) {
            // Starting at i + 1 visits each pair once and never compares a control with itself.
            for (WORD j = i + 1; j < dialog->itemCount; ++j) {
                const MJDialogItemTemplate& a = dialog->items[i];
                const MJDialogItemTemplate& b = dialog->items[j];
                // Hidden controls may share their area with visible ones, so a pair with either of
                // them hidden is skipped.
                if (!(a.style & WS_VISIBLE) || !(b.style & WS_VISIBLE)) {
                    continue;
                }
                SCOPED_TRACE(std::to_string(number) + ": " + a.text + " / " + b.text);
                if (IsGroupBox(a) || IsGroupBox(b)) {
                    const MJDialogItemTemplate& box = IsGroupBox(a) ? a : b;
                    const MJDialogItemTemplate& other = IsGroupBox(a) ? b : a;
                    // Against a group box a control must lie wholly inside or wholly outside; one
                    // that crosses the frame fails. If both are group boxes, the earlier one is
                    // taken as the frame.
                    EXPECT_TRUE(Contains(Bounds(box), Bounds(other)) ||
                                !Overlap(Bounds(box), Bounds(other)));
                    continue;
                }
                EXPECT_FALSE(Overlap(Bounds(a), Bounds(b)));
            }
        }
    }
}

// OK and Cancel sit side by side in the bottom right corner, below every other visible control.
TEST(DialogTemplates, OkAndCancelAtTheBottomRight) {
    for (WORD number : kAllDialogs) {
        SCOPED_TRACE(number);
        const MJDialogTemplate* dialog = Dialog(number);
        const MJDialogItemTemplate* ok = Item(dialog, 1);
        const MJDialogItemTemplate* cancel = Item(dialog, 2);
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(ok->y, cancel->y);
        // With whole numbers this means OK may end no later than where Cancel starts: for Cancel
        // at x 100, a right edge of 100 passes and 101 fails.
        EXPECT_LT(ok->x + ok->cx, cancel->x + 1);
        // Cancel's right edge must come within 15 units of the dialog's. In dialog 125, which is
        // 155 wide and 130 high, it has to end beyond 140, and the next check wants OK to end
        // below 115.
        EXPECT_GT(cancel->x + cancel->cx, dialog->cx - 15);
        EXPECT_GT(ok->y + ok->cy, dialog->cy - 15);
        for (WORD i = 0; i < dialog->itemCount; ++i) {
            const MJDialogItemTemplate& item = dialog->items[i];
            if (item.id != 1 && item.id != 2 && (item.style & WS_VISIBLE)) {
                // Bounds counts a combo box at its closed height, so its list may drop down over
                // the buttons.
                EXPECT_LE(Bounds(item).bottom, ok->y) << item.text;
            }
        }
    }
}

}  // namespace
