/*
 * Keeps fonts, pens, brushes, images and icons in one table and hands out numbers cast to handle
 * types. The New functions store a copy, the lookups find it by number, and DeleteHandle removes
 * it. A handle that is unknown or of another kind yields a default object, or null for a bitmap.
 * The table has no lock, so calls must not overlap between threads.
 */
#include "GdiObjects.h"

#include <QApplication>
#include <unordered_map>
#include <variant>

namespace {

using Object = std::variant<QFont, QPen, QBrush, QImage, QIcon>;

struct Table {
    std::unordered_map<uintptr_t, Object> objects;
    std::vector<std::pair<QFont, uintptr_t>> fontHandles;
    // Handles run 0x20000, 0x20004 and so on. Deleting does not give a number back, so an old
    // handle does not find a newer object.
    uintptr_t next = 0x20000;
};

Table& Objects() {
    // Never deleted, so the table stays usable while other static objects are being destroyed at
    // exit.
    static auto* table = new Table;
    return *table;
}

uintptr_t Add(Object object) {
    Table& t = Objects();
    const uintptr_t handle = t.next;
    t.next += 4;
    t.objects.emplace(handle, std::move(object));
    return handle;
}

template <typename T>
T* Find(const void* handle) {
    Table& t = Objects();
    auto it = t.objects.find(reinterpret_cast<uintptr_t>(handle));
    // get_if gives null when the stored type differs from T. The pointer survives later additions,
    // since unordered_map does not move its elements, but not the erasing of this entry.
    return it != t.objects.end() ? std::get_if<T>(&it->second) : nullptr;
}

}  // namespace

namespace mjgui {

HFONT NewFont(const QFont& font) {
    return reinterpret_cast<HFONT>(Add(font));
}
HPEN NewPen(const QPen& pen) {
    return reinterpret_cast<HPEN>(Add(pen));
}
HBRUSH NewBrush(const QBrush& brush) {
    return reinterpret_cast<HBRUSH>(Add(brush));
}
HBITMAP NewBitmap(const QImage& image) {
    return reinterpret_cast<HBITMAP>(Add(image));
}
HICON NewIcon(const QIcon& icon) {
    return reinterpret_cast<HICON>(Add(icon));
}

void DeleteHandle(const void* handle) {
    Objects().objects.erase(reinterpret_cast<uintptr_t>(handle));
}

QFont QFontOf(HFONT font) {
    const QFont* f = Find<QFont>(font);
    return f != nullptr ? *f : QApplication::font();
}

QPen QPenOf(HPEN pen) {
    const QPen* p = Find<QPen>(pen);
    return p != nullptr ? *p : QPen(Qt::black);
}

QBrush QBrushOf(HBRUSH brush) {
    const QBrush* b = Find<QBrush>(brush);
    return b != nullptr ? *b : QBrush(Qt::white);
}

// Points at the stored image, not a copy, so changes through it are seen by later users of the
// handle. It must not be used after DeleteHandle.
QImage* QImageOf(HBITMAP bitmap) {
    return Find<QImage>(bitmap);
}
bool IsBitmap(HBITMAP bitmap) {
    return Find<QImage>(bitmap) != nullptr;
}

QIcon QIconOf(HICON icon) {
    const QIcon* i = Find<QIcon>(icon);
    return i != nullptr ? *i : QIcon();
}

// Equal fonts share one handle, so repeated requests do not add entries to the table.
HFONT HandleForFont(const QFont& font) {
    Table& t = Objects();
    for (const auto& [known, handle] : t.fontHandles) {
        if (known == font) {
            return reinterpret_cast<HFONT>(handle);
        }
    }
    const uintptr_t handle = Add(font);
    t.fontHandles.emplace_back(font, handle);
    return reinterpret_cast<HFONT>(handle);
}

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// COLORREF has no room for alpha, so transparency is lost and ToQColor gives back an opaque
// colour.
COLORREF ToColorRef(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

}  // namespace mjgui
