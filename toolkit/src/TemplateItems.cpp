/*
 * Turns dialog template entries into Qt widgets with pixel geometry. TemplateFont picks the font
 * and UnitsOf measures it, and the resulting units scale each position and size in
 * CreateTemplateItem, so the units must come from the font the items are drawn with.
 * CreateTemplateItem chooses the widget by class name and style bits, then applies id, geometry,
 * enabled state and visibility in one common tail. Sort order is only recorded here, as a property
 * on the widget.
 */
#include "TemplateItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Internal.h"
#include "ListBoxWidget.h"
#include "RadioButtonWidget.h"
#include "WindowImpl.h"

namespace mjgui {

const char* const kSortedProperty = "mjSorted";
const char* const kByteLimitProperty = "mjByteLimit";

// The 52 letters divided by 26 give twice the average width, so adding 1 and halving rounds to the
// nearest pixel: 338 pixels give 13, then 14 / 2 = 7. Both bases are at least 1, so an empty font
// cannot collapse the layout to zero.
DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int average = (alphabet / 26 + 1) / 2;
    return {std::max(average, 1), std::max(metrics.height(), 1)};
}

// Starts from the application font, so an unknown face or a size of zero or less keeps that part
// of it.
QFont TemplateFont(const char* faceName, int pointSize) {
    QFont font = QApplication::font();
    const QString family = FromAnsi(faceName);
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        font.setFamily(family);
    }
    if (pointSize > 0) {
        font.setPointSize(pointSize);
    }
    return font;
}

// Qt buttons read "&" and "&&" as Windows does, so nothing needs converting.
QString ButtonText(const QString& text) {
    return text;
}

// Drops single ampersands and halves doubled ones: "&Name" becomes "Name", "A && B" becomes "A &
// B", and a lone "&" at the end vanishes.
QString LabelText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QWidget* CreateTemplateItem(const MJDialogItemTemplate& item, const DialogUnits& units,
                            QWidget* parent) {
    const QString cls =
        QString::fromLatin1(item.className != nullptr ? item.className : "").toUpper();
    const QString text = FromAnsi(item.text);
    const unsigned style = item.style;
    QWidget* w = nullptr;
    if (cls == QLatin1String("BUTTON")) {
        switch (style & kBsTypeMask) {
            case kBsCheckBox:
            case kBsAutoCheckBox:
                w = new QCheckBox(ButtonText(text), parent);
                break;
            case kBsRadioButton:
            case kBsAutoRadioButton: {
                w = new RadioButtonWidget(ButtonText(text), parent);
                break;
            }
            case kBsGroupBox:
                w = new QGroupBox(LabelText(text), parent);
                break;
            default: {
                auto* button = new QPushButton(ButtonText(text), parent);
                // In a QDialog, Qt makes push buttons auto-default, and the default would then
                // follow the focus instead of the template's style.
                button->setAutoDefault(false);
                button->setDefault((style & kBsTypeMask) == kBsDefPushButton);
                w = button;
                break;
            }
        }
    } else if (cls == QLatin1String("EDIT")) {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly((style & kEsReadOnly) != 0);
        if (style & kEsPassword) {
            edit->setEchoMode(QLineEdit::Password);
        }
        w = edit;
    } else if (cls == QLatin1String("STATIC")) {
        auto* label = new QLabel(LabelText(text), parent);
        label->setAlignment(((style & 0x3) == kSsCenter  ? Qt::AlignHCenter
                             : (style & 0x3) == kSsRight ? Qt::AlignRight
                                                         : Qt::AlignLeft) |
                            Qt::AlignTop);
        label->setWordWrap(true);
        w = label;
    } else if (cls == QLatin1String("COMBOBOX")) {
        auto* combo = new QComboBox(parent);
        // Only the value 2 gives an edit field; the other values of these two bits give a pure
        // selection list.
        combo->setEditable((style & 0x3) == kCbsDropDown);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setProperty(kSortedProperty, (style & kCbsSort) != 0);
        if (combo->isEditable()) {
            // Qt's built-in completer would fill in the user's typing from the list.
            combo->setCompleter(nullptr);
            combo->setEditText(QString());
        }
        w = combo;
    } else if (cls == QLatin1String("LISTBOX")) {
        auto* list = new ListBoxWidget(parent);
        list->setProperty(kSortedProperty, (style & kLbsSort) != 0);
        // As on Windows, a list box scrolls sideways only when its style asks for it; a text
        // too wide for the box is cut at its right edge.
        if ((style & kWsHScroll) == 0) {
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        w = list;
    } else {
        // An unknown or null class still yields a plain widget, which keeps the item's id and
        // place.
        w = new QWidget(parent);
    }
    CMJWindowImpl::SetItemId(w, item.id);
    int height = units.Y(item.cy);
    if (cls == QLatin1String("COMBOBOX")) {
        // The template height includes the drop-down list; the box itself is one line.
        height = std::min(height, w->sizeHint().height());
    }
    w->setGeometry(units.X(item.x), units.Y(item.y), std::max(units.X(item.cx), 0),
                   std::max(height, 0));
    w->setEnabled((style & kWsDisabled) == 0);
    w->setVisible((style & kWsVisible) != 0);
    return w;
}

}  // namespace mjgui
