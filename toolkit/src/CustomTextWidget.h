// The widget of XMJCustomText: text drawn with alignment and end-ellipsis flags.
#pragma once

#include <QWidget>

#include "mjplatform/types.h"

namespace mjgui {

class CustomTextWidget : public QWidget {
public:
    CustomTextWidget(QWidget* parent, DWORD flags) : QWidget(parent), m_flags(flags) {}
    void SetText(const QString& text) {
        m_text = text;
        update();
    }
    const QString& Text() const { return m_text; }
    DWORD Flags() const { return m_flags; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    DWORD m_flags;
};

}  // namespace mjgui
