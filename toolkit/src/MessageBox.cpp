// Message boxes on QMessageBox, answered by automation when an answer is queued.
#include <QMessageBox>
#include <QPushButton>

#include "AutomationQueue.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/MessageBox.h"

namespace {

struct ButtonSet {
    std::vector<int> answers;  // in the order shown
    int closeAnswer;           // Escape or the close button
};

// The type bits are masked out first, so icon bits do not matter. A Yes/No box has no cancel
// button, so closing it counts as IDNO; a type not listed here becomes a box with OK alone.
ButtonSet ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{IDOK, IDCANCEL}, IDCANCEL};
        case MB_YESNOCANCEL:
            return {{IDYES, IDNO, IDCANCEL}, IDCANCEL};
        case MB_YESNO:
            return {{IDYES, IDNO}, IDNO};
        default:
            return {{IDOK}, IDOK};
    }
}

QMessageBox::Icon IconOf(UINT style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// ButtonsOf yields just IDOK, IDCANCEL, IDYES and IDNO, so the default case stands for IDNO. An
// answer added there needs its own case here.
QMessageBox::StandardButton StandardButton(int answer) {
    switch (answer) {
        case IDOK:
            return QMessageBox::Ok;
        case IDCANCEL:
            return QMessageBox::Cancel;
        case IDYES:
            return QMessageBox::Yes;
        default:
            return QMessageBox::No;
    }
}

}  // namespace

// Takes the answer from the first source that has one: the automation queue, the close answer when
// headless, or a real box. Each path writes one record before it returns, and the first two create
// no widget.
int CMJMessageBox::DoModal(CMJWindow* parent, LPCSTR text, LPCSTR caption, UINT style) {
    mjgui::EnsureApplication();
    const ButtonSet buttons = ButtonsOf(style);
    MJAutomationRecord record{MJAutomationRecord::MessageBox,
                              text != nullptr ? text : "",
                              caption != nullptr ? caption : "",
                              style,
                              0,
                              true};
    int answer = 0;
    if (mjgui::TakeMessageBoxAnswer(&answer)) {
        if (std::find(buttons.answers.begin(), buttons.answers.end(), answer) ==
            buttons.answers.end()) {
            // The script answered with a button this box does not have.
            mjgui::CountFailure();
            // For example, a queued IDCANCEL for a Yes/No box is counted as a failure and returned
            // as IDNO.
            answer = buttons.closeAnswer;
        }
        record.result = answer;
        mjgui::Record(record);
        return answer;
    }
    if (mjgui::IsHeadless()) {
        mjgui::CountUnanswered();
        record.answered = false;
        record.result = buttons.closeAnswer;
        mjgui::Record(record);
        return buttons.closeAnswer;
    }
    QMessageBox box(IconOf(style), mjgui::FromAnsi(caption), mjgui::FromAnsi(text),
                    QMessageBox::NoButton, mjgui::WidgetOf(parent));
    for (int a : buttons.answers) {
        box.addButton(StandardButton(a));
    }
    // Must follow the loop above, because the button is looked up among those already in the box.
    box.setEscapeButton(box.button(StandardButton(buttons.closeAnswer)));
    box.exec();
    // Stands when no added button matches the clicked one, so the result is an answer this box
    // has.
    answer = buttons.closeAnswer;
    for (int a : buttons.answers) {
        if (box.clickedButton() == box.button(StandardButton(a))) {
            answer = a;
        }
    }
    record.result = answer;
    mjgui::Record(record);
    return answer;
}
