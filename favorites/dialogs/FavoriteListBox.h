// The Organize dialog's list of favorites: a sorted tip list box that keeps, beside its items, the
// favorite each item stands for. Items come only through AddStringWithData; the plain add,
// insert and delete operations are disabled. Its events all go to its observers (the dialog), as
// the toolkit's list boxes hand them on.
#pragma once

#include "dialogs/TipListBox.h"
#include "favorites/PtrList.h"

class Favorite;

class FavoriteListBox final : public TipListBox {
public:
    FavoriteListBox() = default;
    ~FavoriteListBox() override = default;

    // Adds text at its sorted place and files favorite at the same index; returns the index.
    int AddStringWithData(const char* text, Favorite* favorite);
    // The favorite of item index, or null.
    Favorite* FavoriteAt(int index) const;
    int FavoriteCount() const { return favorites_.Count(); }

    // Disabled: items always come with their favorite.
    int AddString(LPCSTR) { return LB_ERR; }
    int InsertString(int, LPCSTR) { return LB_ERR; }
    int DeleteString(int) { return LB_ERR; }
    // Removes every item and every favorite reference.
    void RemoveAll();

private:
    PtrList favorites_;  // entry i belongs to item i
};
