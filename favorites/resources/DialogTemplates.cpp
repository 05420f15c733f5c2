// The dialog templates of the library. Positions and sizes are dialog units of the 8-point
// "MS Sans Serif" dialog font; the item order is the tab order.
#include "favorites/FavoritesResources.h"
#include "resources/DialogStyles.h"
#include "resources/ResourceTables.h"

namespace {

constexpr const char* kDialogFont = "MS Sans Serif";
constexpr WORD kDialogFontSize = 8;
constexpr DWORD kDialogStyle =
    DS_MODALFRAME | DS_3DLOOK | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Control styles. Every control is a visible child except the hidden placeholders, which only mark
// a rectangle for a control the dialog creates at run time.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kPlaceholder = WS_CHILD | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kTextBox = kChild | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD kPositionBox = kTextBox | WS_GROUP | ES_READONLY;
constexpr DWORD kFolderBox =
    kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kFirstRadio = kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kNextRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kSortedList =
    kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kDefaultButton = kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kFirstButton = kButton | WS_GROUP;

// Add To Favorites, 155 x 130.
const MJDialogItemTemplate kAddFavoriteItems[] = {
    {IDC_STATIC, "STATIC", "&Title:", kLabel, 0, 7, 9, 28, 8},
    {1018, "EDIT", "", kTextBox, 0, 38, 7, 110, 12},
    {IDC_STATIC, "STATIC", "&Folder:", kLabel, 0, 7, 26, 28, 8},
    {1025, "COMBOBOX", "", kFolderBox, 0, 38, 24, 110, 80},
    {1016, "BUTTON", "Play Favorite from", kGroupBox, 0, 7, 43, 141, 44},
    {1004, "BUTTON", "&Beginning of Clip", kFirstRadio, 0, 15, 56, 90, 10},
    {1049, "BUTTON", "&Position:", kNextRadio, 0, 15, 70, 46, 10},
    {1000, "EDIT", "", kPositionBox, 0, 64, 69, 76, 12},
    {1022, "STATIC", "Select &icon for Favorite:", kLabel, 0, 7, 96, 90, 8},
    {1001, "STATIC", "", kPlaceholder, 0, 100, 92, 16, 14},
    {1, "BUTTON", "OK", kDefaultButton, 0, 44, 110, 50, 14},
    {2, "BUTTON", "Cancel", kButton, 0, 98, 110, 50, 14},
};

// Edit Favorite, 154 x 161: the Add layout with a URL box under the title.
const MJDialogItemTemplate kEditFavoriteItems[] = {
    {IDC_STATIC, "STATIC", "&Title:", kLabel, 0, 7, 9, 28, 8},
    {1018, "EDIT", "", kTextBox, 0, 38, 7, 109, 12},
    {IDC_STATIC, "STATIC", "&URL:", kLabel, 0, 7, 26, 28, 8},
    {1016, "EDIT", "", kTextBox, 0, 38, 24, 109, 12},
    {IDC_STATIC, "STATIC", "&Folder:", kLabel, 0, 7, 43, 28, 8},
    {1025, "COMBOBOX", "", kFolderBox, 0, 38, 41, 109, 80},
    {1046, "BUTTON", "Play Favorite from", kGroupBox, 0, 7, 60, 140, 44},
    {1004, "BUTTON", "&Beginning of Clip", kFirstRadio, 0, 15, 73, 90, 10},
    {1049, "BUTTON", "&Position:", kNextRadio, 0, 15, 87, 46, 10},
    {1000, "EDIT", "", kPositionBox, 0, 64, 86, 75, 12},
    {1022, "STATIC", "Select &icon for Favorite:", kLabel, 0, 7, 117, 90, 8},
    {1001, "STATIC", "", kPlaceholder, 0, 100, 113, 16, 14},
    {1, "BUTTON", "OK", kDefaultButton, 0, 43, 140, 50, 14},
    {2, "BUTTON", "Cancel", kButton, 0, 97, 140, 50, 14},
};

// Organize Favorites, 334 x 153: folders on the left, their favorites in the middle, commands on
// the right. The placeholder after "F&avorites in " marks where the folder's name is shown.
const MJDialogItemTemplate kOrganizeFavoritesItems[] = {
    {1008, "STATIC", "&Folders", kLabel, 0, 7, 7, 100, 8},
    {1003, "LISTBOX", "", kSortedList, 0, 7, 18, 105, 108},
    {1012, "STATIC", "F&avorites in ", kLabel, 0, 119, 7, 46, 8},
    {1011, "STATIC", "place holder for custom txt ctl", kPlaceholder, 0, 165, 7, 96, 8},
    {1006, "LISTBOX", "", kSortedList, 0, 119, 18, 142, 108},
    {1017, "BUTTON", "&New Folder", kFirstButton, 0, 268, 18, 59, 14},
    {1020, "BUTTON", "&Edit", kButton, 0, 268, 36, 59, 14},
    {1022, "BUTTON", "&Delete", kButton, 0, 268, 54, 59, 14},
    {1021, "BUTTON", "&Import", kButton, 0, 268, 72, 59, 14},
    {1019, "BUTTON", "E&xport", kButton, 0, 268, 90, 59, 14},
    {1, "BUTTON", "OK", kDefaultButton, 0, 223, 132, 50, 14},
    {2, "BUTTON", "Cancel", kButton, 0, 277, 132, 50, 14},
};

// New Folder, 174 x 64; the rename form retitles it at run time.
const MJDialogItemTemplate kFolderNameItems[] = {
    {1018, "STATIC", "Enter &name of folder:", kLabel, 0, 7, 7, 160, 8},
    {1010, "EDIT", "", kTextBox, 0, 7, 18, 160, 12},
    {1, "BUTTON", "OK", kDefaultButton, 0, 63, 42, 50, 14},
    {2, "BUTTON", "Cancel", kButton, 0, 117, 42, 50, 14},
};

template <size_t N>
constexpr MJDialogTemplate MakeDialog(const char* title, SHORT cx, SHORT cy,
                                      const MJDialogItemTemplate (&items)[N]) {
    return MJDialogTemplate{title,           kDialogStyle,         0,    0, cx, cy, kDialogFont,
                            kDialogFontSize, static_cast<WORD>(N), items};
}

const MJDialogTemplate kOrganizeFavorites =
    MakeDialog("Organize Favorites", 334, 153, kOrganizeFavoritesItems);
const MJDialogTemplate kEditFavorite = MakeDialog("Edit Favorite", 154, 161, kEditFavoriteItems);
const MJDialogTemplate kAddFavorite = MakeDialog("Add To Favorites", 155, 130, kAddFavoriteItems);
const MJDialogTemplate kFolderName = MakeDialog("New Folder", 174, 64, kFolderNameItems);

}  // namespace

const MJDialogResource kDialogResources[] = {
    {kDialogOrganizeFavorites, &kOrganizeFavorites},
    {kDialogEditFavorite, &kEditFavorite},
    {kDialogAddFavorite, &kAddFavorite},
    {kDialogFolderName, &kFolderName},
};

const size_t kDialogResourceCount = sizeof(kDialogResources) / sizeof(kDialogResources[0]);
