// What quick find searches: every favorite's title, folder and URL, folded to one case and
// kept as UTF-8 in one buffer, so that a keystroke over 100,000 favorites is one fast byte
// search. A UTF-8 needle can only match at a character's first byte, so a match is always
// whole characters.
#pragma once

#include <QString>
#include <string>
#include <vector>

class Favorite;
class IFavoritesManager;

class FavoriteIndex {
public:
    // One favorite as the index takes it: texts in Unicode, and the record it stands for.
    struct Entry {
        QString title;
        QString folder;
        QString url;
        Favorite* favorite = nullptr;
    };

    FavoriteIndex() = default;
    explicit FavoriteIndex(const std::vector<Entry>& entries);
    // Every favorite of the manager, folder by folder in its order.
    static FavoriteIndex FromManager(IFavoritesManager* manager);

    int Size() const { return static_cast<int>(favorites_.size()); }
    Favorite* FavoriteAt(int index) const { return favorites_[static_cast<size_t>(index)]; }

    // The entries whose title, folder or URL holds query, whatever the case, in the index's
    // order; an empty query matches nothing. A query that extends the one before searches only
    // what that one found.
    const std::vector<int>& Find(const QString& query);

private:
    void SearchAll(const std::string& needle);
    void SearchWithin(const std::vector<int>& candidates, const std::string& needle);

    std::string text_;            // every entry's folded texts, each ended by a NUL
    std::vector<size_t> starts_;  // where each entry's texts start in text_
    std::vector<Favorite*> favorites_;
    std::string lastNeedle_;
    std::vector<int> matches_;
};
