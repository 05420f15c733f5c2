/*
 * Lays the folded texts of the favorites end to end in one byte buffer and answers a query with
 * the numbers of the entries that hold it. The constructor fills text_, starts_ and favorites_ in
 * step, so one number serves for both the text and the record. Find folds the query the same way
 * and then scans the whole buffer, narrows the last result or keeps it. lastNeedle_ and matches_
 * describe the same query between calls, and narrowing depends on that.
 */
#include "find/FavoriteIndex.h"

#include <string_view>

#include "favorites/Favorite.h"
#include "favorites/FavoritesInterfaces.h"
#include "favorites/PtrList.h"
#include "favorites/SharedString.h"
#include "mjgui/HostBridge.h"

namespace {

// Between the texts of one entry: a byte no text holds, so that no match runs across two.
constexpr char kFieldBreak = '\x01';

std::string Folded(const QString& text) {
    return text.toCaseFolded().toUtf8().toStdString();
}

// A query as it is searched: folded, without control characters (which no text holds and
// which would let a match run across the end of a field).
std::string Needle(const QString& query) {
    QString text = query;
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return Folded(text);
}

}  // namespace

// An entry with the texts "A", "B" and "C" takes 6 bytes: three letters, two breaks and the NUL.
// Two such entries give starts_ 0, 6, 12.
FavoriteIndex::FavoriteIndex(const std::vector<Entry>& entries) {
    starts_.reserve(entries.size() + 1);
    favorites_.reserve(entries.size());
    for (const Entry& entry : entries) {
        starts_.push_back(text_.size());
        text_ += Folded(entry.title);
        text_ += kFieldBreak;
        text_ += Folded(entry.folder);
        text_ += kFieldBreak;
        text_ += Folded(entry.url);
        text_ += '\0';
        favorites_.push_back(entry.favorite);
    }
    // One start more than there are entries, so that starts_[i + 1] ends entry i for the last one
    // too.
    starts_.push_back(text_.size());
}

FavoriteIndex FavoriteIndex::FromManager(IFavoritesManager* manager) {
    std::vector<Entry> entries;
    if (manager == nullptr) {
        return FavoriteIndex();
    }
    PtrList names;
    manager->GetFolderNames(&names);
    for (ListPosition at = names.HeadPosition(); at != nullptr; at = at->next) {
        const SharedString* name = PtrList::StringAt(at);
        if (name == nullptr) {
            continue;
        }
        const QString folder = MJTextFromAnsi(name->Text());
        // Each folder's walk begins again at the first position; GetNextFavorite moves it on.
        ListPosition position = manager->GetFirstPosition();
        SharedString title;
        Favorite* favorite = nullptr;
        while (position != nullptr &&
               manager->GetNextFavorite(&position, name->Text(), &title, &favorite) != 0) {
            entries.push_back({MJTextFromAnsi(title.Text()), folder,
                               MJTextFromAnsi(favorite->url.Text()), favorite});
        }
    }
    // Only after the loop, which still reads the names through the list.
    names.DeleteStrings();
    return FavoriteIndex(entries);
}

const std::vector<int>& FavoriteIndex::Find(const QString& query) {
    const std::string needle = Needle(query);
    if (needle.empty()) {
        matches_.clear();
    } else if (!lastNeedle_.empty() && needle.size() > lastNeedle_.size() &&
               needle.compare(0, lastNeedle_.size(), lastNeedle_) == 0) {
        // Whatever holds "abc" also holds "ab", so only the earlier matches need a look. They are
        // moved out first because SearchWithin clears matches_ before it reads its candidates.
        const std::vector<int> candidates = std::move(matches_);
        SearchWithin(candidates, needle);
    } else if (needle != lastNeedle_) {
        SearchAll(needle);
    }
    lastNeedle_ = needle;
    return matches_;
}

void FavoriteIndex::SearchAll(const std::string& needle) {
    matches_.clear();
    const std::string_view all(text_);
    size_t entry = 0;
    size_t from = 0;
    while (true) {
        const size_t hit = all.find(needle, from);
        if (hit == std::string_view::npos) {
            break;
        }
        // With starts_ 0, 6, 12 a hit at 8 moves entry from 0 to 1 and stops there, as 12 lies
        // beyond it. Hits come in rising order, so entry never goes back, and the closing start
        // lies past any hit, which ends the loop in range.
        while (starts_[entry + 1] <= hit) {  // the entry the hit lies in
            ++entry;
        }
        matches_.push_back(static_cast<int>(entry));
        from = starts_[entry + 1];  // one match an entry is enough
    }
}

void FavoriteIndex::SearchWithin(const std::vector<int>& candidates, const std::string& needle) {
    matches_.clear();
    for (int index : candidates) {
        const size_t begin = starts_[static_cast<size_t>(index)];
        const size_t end = starts_[static_cast<size_t>(index) + 1];
        if (std::string_view(text_).substr(begin, end - begin).find(needle) !=
            std::string_view::npos) {
            matches_.push_back(index);
        }
    }
}
