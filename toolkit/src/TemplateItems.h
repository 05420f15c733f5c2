// Creation of dialog items from template entries, laid out in dialog units.
#pragma once

#include <QFont>
#include <QWidget>

#include "mjgui/ResourceProvider.h"

namespace mjgui {

// Pixels per dialog unit of a font: x = quarter of the average character width, y = eighth of
// the height, kept as the base values (average width, height).
struct DialogUnits {
    int baseX;
    int baseY;
    int X(int units) const { return units * baseX / 4; }
    int Y(int units) const { return units * baseY / 8; }
};

DialogUnits UnitsOf(const QFont& font);
QFont TemplateFont(const char* faceName, int pointSize);
// Creates the widget of one item as a child of parent; never null.
QWidget* CreateTemplateItem(const MJDialogItemTemplate& item, const DialogUnits& units,
                            QWidget* parent);
// Text of a label with Windows mnemonics ("&Name", "&&") in Qt's form for buttons, or plain
// for labels.
QString ButtonText(const QString& text);
QString LabelText(const QString& text);

// Style bits of template items, with their Windows values.
enum : unsigned {
    kWsVisible = 0x10000000u,
    kWsDisabled = 0x08000000u,
    kWsGroup = 0x00020000u,
    kWsHScroll = 0x00100000u,
    kBsTypeMask = 0x0000000Fu,
    kBsDefPushButton = 0x1u,
    kBsCheckBox = 0x2u,
    kBsAutoCheckBox = 0x3u,
    kBsRadioButton = 0x4u,
    kBsGroupBox = 0x7u,
    kBsAutoRadioButton = 0x9u,
    kEsPassword = 0x20u,
    kEsReadOnly = 0x800u,
    kCbsDropDown = 0x2u,
    kCbsDropDownList = 0x3u,
    kCbsSort = 0x100u,
    kLbsSort = 0x2u,
    kSsCenter = 0x1u,
    kSsRight = 0x2u,
};

extern const char* const kSortedProperty;     // bool: list keeps its entries sorted
extern const char* const kByteLimitProperty;  // int: edit text limit in ANSI bytes

}  // namespace mjgui
