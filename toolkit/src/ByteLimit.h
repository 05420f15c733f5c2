// Typing limit of line edits in bytes of the ANSI code page.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace mjgui {

class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(QLineEdit* edit, int maxBytes)
        : QValidator(edit), m_edit(edit), m_max(maxBytes) {}
    int Limit() const { return m_max; }
    // Input beyond the limit is refused unless it shrinks text that was already longer.
    State validate(QString& input, int&) const override;

private:
    QPointer<QLineEdit> m_edit;
    int m_max;
};

void SetByteLimit(QLineEdit* edit, int maxBytes);
int ByteLimit(const QLineEdit* edit);

}  // namespace mjgui
