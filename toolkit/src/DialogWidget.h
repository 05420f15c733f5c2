// The Qt dialog behind CMJDialog: Escape, the close button and unattached OK/Cancel items end
// the dialog through the toolkit's rules instead of QDialog's.
#pragma once

#include <QDialog>
#include <functional>

namespace mjgui {

class DialogWidget : public QDialog {
public:
    explicit DialogWidget(QWidget* parent) : QDialog(parent) {}
    std::function<void()> onReject;
    void reject() override {
        if (onReject) {
            onReject();
        }
    }
    void accept() override {}
};

}  // namespace mjgui
