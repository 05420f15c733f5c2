// The text a window shows, by kind of widget.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "CustomTextWidget.h"
#include "ImageButtonWidget.h"
#include "TemplateItems.h"
#include "WindowImpl.h"

namespace mjgui {

// Writes and reads the text of a widget by testing its type in turn; the first match decides which
// property is used, and a widget of no listed kind uses its window title. Both functions need a
// widget that is not null.
void SetWidgetText(QWidget* w, const QString& text) {
    if (auto* custom = dynamic_cast<CustomTextWidget*>(w)) {
        custom->SetText(text);
    } else if (auto* image = dynamic_cast<ImageButtonWidget*>(w)) {
        image->setText(text);
        image->updateGeometry();
        image->update();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        // LabelText converts the string first, so WidgetText later returns the converted form.
        // Group titles below behave the same way.
        label->setText(LabelText(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A combo box that is not editable ignores the text and keeps its chosen entry.
        if (combo->isEditable()) {
            combo->setEditText(text);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(LabelText(text));
    } else {
        w->setWindowTitle(text);
    }
}

QString WidgetText(const QWidget* w) {
    if (auto* custom = dynamic_cast<const CustomTextWidget*>(w)) {
        return custom->Text();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        // Gives the typed text of an editable box, otherwise the chosen entry.
        return combo->currentText();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(w)) {
        return group->title();
    }
    return w->windowTitle();
}

}  // namespace mjgui
