// Where a sorted list puts a new entry: after the entries that compare equal or lower,
// ignoring case, as a sorted Windows list does.
#pragma once

#include <QString>

namespace mjgui {

template <typename TextAt>
int SortedPosition(int count, const QString& text, TextAt textAt) {
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

}  // namespace mjgui
