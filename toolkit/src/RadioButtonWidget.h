// Radio buttons that behave like Windows' automatic radio buttons: a click checks the radio and
// clicking a radio that is checked already leaves it checked. Clearing the other radios of the
// group is left to the group (Dialog.cpp for template items, CMJRadioGroup for objects), so the
// program can still clear every radio.
#pragma once

#include <QRadioButton>

namespace mjgui {

class RadioButtonWidget final : public QRadioButton {
public:
    explicit RadioButtonWidget(const QString& text, QWidget* parent = nullptr)
        : QRadioButton(text, parent) {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { setChecked(true); }
};

}  // namespace mjgui
