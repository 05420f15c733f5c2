// Edit boxes on QLineEdit.
#include <QLineEdit>

#include "ByteLimit.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/Edit.h"

namespace mjgui {

// Counts the text in ANSI bytes, not characters, so a character that takes two bytes uses up two
// of the limit. Text exactly at m_max still passes.
QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
    const int bytes = AnsiLength(input);
    if (bytes <= m_max) {
        return Acceptable;
    }
    const int before = m_edit != nullptr ? AnsiLength(m_edit->text()) : 0;
    return bytes < before ? Acceptable : Invalid;
}

void SetByteLimit(QLineEdit* edit, int maxBytes) {
    if (edit == nullptr) {
        return;
    }
    // QLineEdit does not own its validator, so the previous limit has to be detached and deleted
    // here. The cast keeps a validator of another type from being deleted.
    if (auto* old = dynamic_cast<const ByteLimitValidator*>(edit->validator())) {
        edit->setValidator(nullptr);
        delete old;
    }
    // Zero or a negative maxBytes installs nothing, and ByteLimit then reports 0.
    if (maxBytes > 0) {
        edit->setValidator(new ByteLimitValidator(edit, maxBytes));
    }
}

int ByteLimit(const QLineEdit* edit) {
    auto* v =
        edit != nullptr ? dynamic_cast<const ByteLimitValidator*>(edit->validator()) : nullptr;
    return v != nullptr ? v->Limit() : 0;
}

}  // namespace mjgui

namespace {
// Gives null when there is no widget or it is not a QLineEdit, and the methods below then do
// nothing or return an empty result.
QLineEdit* EditOf(const CMJWindow* w) {
    return qobject_cast<QLineEdit*>(mjgui::WidgetOf(w));
}
}  // namespace

CMJEdit::CMJEdit() = default;
CMJEdit::~CMJEdit() = default;

BOOL CMJEdit::Create(UINT id, CMJWindow* parent, int x, int y, int width, int height, DWORD style) {
    mjgui::EnsureApplication();
    // A QWidget cannot be built before the application object exists, hence the call above.
    auto* edit = new QLineEdit;
    edit->setReadOnly((style & MJES_READONLY) != 0);
    if (style & MJES_PASSWORD) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return mjgui::CreateChild(this, edit, id, parent, x, y, width, height, style);
}

void CMJEdit::OnAttached() {
    QLineEdit* edit = EditOf(this);
    if (edit == nullptr) {
        return;
    }
    // textEdited fires for user edits only, so SetText raises no MJCODE_EDIT_CHANGE. The lambda
    // holds a raw this, and the connection ends with the edit at the latest.
    m_window->connections.push_back(QObject::connect(edit, &QLineEdit::textEdited, edit, [this] {
        mjgui::NotifyControl(this, MJCODE_EDIT_CHANGE);
    }));
}

// QLineEdit does not validate text given to setText, so the program can set more than the byte
// limit.
void CMJEdit::SetText(LPCSTR text) {
    if (QLineEdit* edit = EditOf(this)) {
        edit->setText(mjgui::FromAnsi(text));
    }
}

int CMJEdit::GetText(LPSTR buffer, int size) const {
    QLineEdit* edit = EditOf(this);
    return mjgui::CopyAnsi(edit != nullptr ? edit->text() : QString(), buffer, size);
}

// Measured in ANSI bytes, the same unit as the limit.
int CMJEdit::GetTextLength() const {
    QLineEdit* edit = EditOf(this);
    return edit != nullptr ? mjgui::AnsiLength(edit->text()) : 0;
}

void CMJEdit::SetLimit(int maxBytes) {
    mjgui::SetByteLimit(EditOf(this), maxBytes);
}
int CMJEdit::GetLimit() const {
    return mjgui::ByteLimit(EditOf(this));
}

void CMJEdit::SetReadOnly(BOOL readOnly) {
    if (QLineEdit* edit = EditOf(this)) {
        edit->setReadOnly(readOnly != FALSE);
    }
}

BOOL CMJEdit::IsReadOnly() const {
    QLineEdit* edit = EditOf(this);
    return edit != nullptr && edit->isReadOnly() ? TRUE : FALSE;
}

void CMJEdit::SelectAll() {
    if (QLineEdit* edit = EditOf(this)) {
        edit->selectAll();
    }
}
