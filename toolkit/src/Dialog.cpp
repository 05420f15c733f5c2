// Modal dialogs from templates with a nested loop, and their automation.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <set>

#include "AutomationQueue.h"
#include "DialogWidget.h"
#include "Internal.h"
#include "TemplateItems.h"
#include "WindowImpl.h"
#include "mjgui/Automation.h"
#include "mjgui/Dialog.h"
#include "mjgui/ResourceProvider.h"

// State of one dialog across DoModal calls. running spans the time from binding the widget to the
// end of the call, while ended is set as soon as a result is fixed.
struct CMJDialogImpl {
    DWORD templateId;
    CMJWindow* parent;
    bool single = false;
    bool running = false;
    bool ended = false;
    int result = 0;
    // Points to a local object of DoModal, and is null while no loop exists, including during
    // InitDialog.
    QEventLoop* loop = nullptr;
};

namespace {

// Only dialogs marked as single instance are entered here, and only while they run.
std::set<CMJDialog*>& RunningSingles() {
    static auto* running = new std::set<CMJDialog*>;
    return *running;
}

CMJDialog* RunningSingleOf(DWORD templateId) {
    for (CMJDialog* d : RunningSingles()) {
        if (d->GetTemplateId() == templateId) {
            return d;
        }
    }
    return nullptr;
}

// Radio items form groups as in Windows: a group starts at an item with WS_GROUP.
void GroupRadios(QWidget* dialog, const MJDialogTemplate& t) {
    QButtonGroup* group = nullptr;
    for (WORD i = 0; i < t.itemCount; ++i) {
        const MJDialogItemTemplate& item = t.items[i];
        QWidget* w = CMJWindowImpl::FindItem(dialog, item.id);
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (radio == nullptr) {
            // Another kind of item ends the group only if it carries WS_GROUP. For radio A with
            // the flag, radio B, a button with the flag and radio C, A and B exclude each other
            // and C starts a group of its own.
            if (item.style & mjgui::kWsGroup) {
                group = nullptr;
            }
            continue;
        }
        if (group == nullptr || (item.style & mjgui::kWsGroup)) {
            // Exclusive by hand, so that the program can still clear every radio.
            group = new QButtonGroup(dialog);
            group->setExclusive(false);
            QObject::connect(group, &QButtonGroup::buttonToggled, group,
                             [group](QAbstractButton* button, bool on) {
                                 if (!on) {
                                     return;
                                 }
                                 for (QAbstractButton* other : group->buttons()) {
                                     if (other != button && other->isChecked()) {
                                         // Blocking the signals keeps observers of the other
                                         // radio's toggled signal from hearing of this clearing.
                                         const QSignalBlocker block(other);
                                         other->setChecked(false);
                                     }
                                 }
                             });
        }
        group->addButton(radio);
    }
}

}  // namespace

CMJDialog::CMJDialog(DWORD templateId, CMJWindow* parent)
    : m_dialog(new CMJDialogImpl{templateId, parent}) {}

CMJDialog::~CMJDialog() {
    RunningSingles().erase(this);
    if (m_dialog->loop != nullptr) {
        m_dialog->loop->exit(IDCANCEL);
    }
    delete m_dialog;
}

DWORD CMJDialog::GetTemplateId() const {
    return m_dialog->templateId;
}
CMJWindow* CMJDialog::GetParentWindow() const {
    return m_dialog->parent;
}
void CMJDialog::SetSingleInstance(BOOL single) {
    m_dialog->single = single != FALSE;
}
BOOL CMJDialog::IsRunning() const {
    return m_dialog->running ? TRUE : FALSE;
}

// Called once the items exist and the widget is bound, but before it is shown. Returning FALSE
// cancels the dialog without showing it; an override may also call EndDialog itself.
BOOL CMJDialog::InitDialog() {
    return TRUE;
}
BOOL CMJDialog::HandleEvent(CMJEvent&) {
    return FALSE;
}

BOOL CMJDialog::OnEvent(CMJEvent& event) {
    // HandleEvent gets the event first, and only what it declines goes on to CMJWindow.
    if (HandleEvent(event)) {
        return TRUE;
    }
    return CMJWindow::OnEvent(event);
}

void CMJDialog::EndDialog(int result) {
    // The first result stands: EndDialog(IDOK) followed by EndDialog(IDCANCEL) gives IDOK. Calls
    // outside DoModal have no effect.
    if (!m_dialog->running || m_dialog->ended) {
        return;
    }
    m_dialog->result = result;
    m_dialog->ended = true;
    // When InitDialog ends the dialog there is no loop yet, and DoModal sees the ended flag
    // instead.
    if (m_dialog->loop != nullptr) {
        m_dialog->loop->exit(result);
    }
}

void CMJDialog::CenterOnParent() {
    QWidget* w = mjgui::WidgetOf(this);
    if (w == nullptr) {
        return;
    }
    QRect area;
    if (QWidget* parent = mjgui::WidgetOf(m_dialog->parent)) {
        area = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        // The frame size includes the title bar and borders. With a parent at (100, 100) of 400 by
        // 300 the centre is (299, 249), so a frame of 200 by 100 moves to (199, 199).
        const QSize size = w->frameGeometry().size();
        w->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

// Builds the widget from the template, lets InitDialog fill it, then runs a nested loop until
// EndDialog. Returns the result given there, 0 if this dialog or another single instance of the
// template is already running, and -1 if no template is found.
int CMJDialog::DoModal() {
    mjgui::EnsureApplication();
    if (m_dialog->running) {
        return 0;
    }
    if (m_dialog->single) {
        if (CMJDialog* other = RunningSingleOf(m_dialog->templateId)) {
            other->SetForegroundWindow(1, 2);
            return 0;
        }
    }
    MJResourceProvider* provider = MJGetResourceProvider();
    const MJDialogTemplate* t =
        provider != nullptr ? provider->FindDialogTemplate(m_dialog->templateId) : nullptr;
    if (t == nullptr) {
        return -1;
    }

    auto* widget = new mjgui::DialogWidget(mjgui::WidgetOf(m_dialog->parent));
    widget->setModal(true);
    const QFont font = mjgui::TemplateFont(t->fontName, t->fontPointSize);
    widget->setFont(font);
    // Template positions and sizes are in dialog units, which depend on the font, so the font must
    // be settled before any measure is converted.
    const mjgui::DialogUnits units = mjgui::UnitsOf(font);
    widget->setWindowTitle(mjgui::FromAnsi(t->title));
    widget->setFixedSize(units.X(t->cx), units.Y(t->cy));
    for (WORD i = 0; i < t->itemCount && t->items != nullptr; ++i) {
        QWidget* item = mjgui::CreateTemplateItem(t->items[i], units, widget);
        const UINT id = t->items[i].id;
        auto* button = qobject_cast<QPushButton*>(item);
        if (button != nullptr && (id == IDOK || id == IDCANCEL)) {
            // Without an attached object, OK and Cancel end the dialog themselves.
            QObject::connect(button, &QPushButton::clicked, widget, [this, button, id] {
                // Asked at click time rather than here, since the program can attach an object to
                // the button later, for instance in InitDialog.
                if (CMJWindowImpl::FromWidget(button) == nullptr) {
                    EndDialog(static_cast<int>(id));
                }
            });
        }
    }
    GroupRadios(widget, *t);
    widget->onReject = [this, widget] {
        QWidget* cancel = CMJWindowImpl::FindItem(widget, IDCANCEL);
        auto* button = qobject_cast<QAbstractButton*>(cancel);
        if (button != nullptr) {
            // A Cancel button takes the rejection as a click, so its own handlers run; while it is
            // disabled, the dialog stays open.
            if (button->isEnabled()) {
                button->click();
            }
            return;
        }
        EndDialog(IDCANCEL);
    };

    m_window->Bind(widget, true, 0);
    m_dialog->running = true;
    m_dialog->ended = false;
    // This is the result if the loop stops without a call to EndDialog.
    m_dialog->result = IDCANCEL;
    if (m_dialog->single) {
        RunningSingles().insert(this);
    }

    // Filled before InitDialog, so the record keeps the title from before the program could change
    // it there. answered starts as true and is lowered only for a headless dialog without a
    // script.
    MJAutomationRecord record{MJAutomationRecord::Dialog,
                              mjgui::ToAnsi(widget->windowTitle()),
                              "",
                              m_dialog->templateId,
                              0,
                              true};
    if (!InitDialog()) {
        EndDialog(IDCANCEL);
    }
    if (!m_dialog->ended) {
        CenterOnParent();
        widget->show();
        MJDialogScript script;
        // A script is used even when a screen is present. A dialog that ended in InitDialog does
        // not get here and leaves its script queued.
        const bool scripted = mjgui::TakeDialogScript(m_dialog->templateId, &script);
        QEventLoop loop;
        m_dialog->loop = &loop;
        if (scripted || mjgui::IsHeadless()) {
            record.answered = scripted;
            // The zero timer fires only once the loop runs, so the script meets a dialog that is
            // shown and modal. With the widget as context, it is dropped if the widget is
            // destroyed first.
            QTimer::singleShot(0, widget, [this, scripted, script = std::move(script)] {
                if (scripted) {
                    MJAutoDialog automation(this);
                    script(automation);
                    // A script that returns without ending the dialog counts as a failure, and
                    // cancelling keeps the loop from waiting forever.
                    if (m_dialog->running && !m_dialog->ended) {
                        mjgui::CountFailure();
                        EndDialog(IDCANCEL);
                    }
                } else {
                    mjgui::CountUnanswered();
                    EndDialog(IDCANCEL);
                }
            });
        }
        // An exit requested before exec() is forgotten by QEventLoop, so a dialog already ended
        // must not enter the loop.
        if (!m_dialog->ended) {
            loop.exec();
        }
        // The loop object dies with this block, and EndDialog must not find a pointer to it.
        m_dialog->loop = nullptr;
    }
    const int result = m_dialog->result;
    m_dialog->running = false;
    RunningSingles().erase(this);
    m_window->Unbind();
    mjgui::FlushDeletions();
    record.result = result;
    // Recorded at the end, so a dialog opened from within this one comes earlier in the history.
    mjgui::Record(record);
    return result;
}
