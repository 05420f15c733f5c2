#include "dialogs/FavoriteListBox.h"

int FavoriteListBox::AddStringWithData(const char* text, Favorite* favorite) {
    const int index = CMJListBox::AddString(text);
    if (index < 0) {
        return index;
    }
    // With three rows, a new row at index 3 appends its pointer, while one at index 1 goes before
    // the second pointer, keeping later rows matched.
    if (favorites_.Count() < index + 1) {
        favorites_.AddTail(favorite);
    } else {
        favorites_.InsertBefore(favorites_.FindIndex(index), favorite);
    }
    return index;
}

Favorite* FavoriteListBox::FavoriteAt(int index) const {
    const ListPosition pos = favorites_.FindIndex(index);
    return pos != nullptr ? static_cast<Favorite*>(favorites_.GetAt(pos)) : nullptr;
}

void FavoriteListBox::RemoveAll() {
    CMJListBox::RemoveAll();
    favorites_.RemoveAll();
}
