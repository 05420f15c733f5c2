// File open and save dialogs on QFileDialog, answered by automation when an answer is queued.
#include <QFileDialog>
#include <QStringList>

#include "AutomationQueue.h"
#include "Internal.h"
#include "WindowImpl.h"
#include "mjgui/FileDialog.h"

// The setters fill these strings as ANSI text, DoModal reads them and leaves its outcome in path,
// and both GetPathName forms return that. An empty path stands for a cancelled dialog.
struct CMJOpenFileDialogImpl {
    CMJWindow* parent;
    DWORD flags;
    std::string title;
    std::string filter;
    std::string directory;
    std::string extension;
    std::string name;
    std::string path;
};

namespace {

// "Favorites (*.fvx)|*.fvx|All|*.*" -> "Favorites (*.fvx);;All (*.*)": Qt takes the patterns
// from the parentheses at the end of each entry. A description that already ends with its own
// patterns (the usual Windows form) shows them once.
QString QtFilter(const std::string& filter) {
    const QStringList parts = mjgui::FromAnsi(filter.c_str()).split(QLatin1Char('|'));
    QStringList entries;
    // Entries come in pairs of description and patterns; a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        // A filter that ends in two bars, such as "Text|*.txt||", yields an empty pair after the
        // split, which must not become an entry.
        if (description.isEmpty() && patterns.isEmpty()) {
            continue;
        }
        // Windows filters separate patterns with semicolons, Qt with spaces: "*.jpg; *.png"
        // becomes "*.jpg *.png".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns = patterns.simplified();
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open >= 0 && description.endsWith(QLatin1Char(')'))) {
            // For "Images (*.jpg;*.png)" the parenthesis opens at 7 and the size is 20, so 11
            // characters are taken from position 8: the patterns without their parentheses.
            QString named = description.mid(open + 1, description.size() - open - 2);
            named.replace(QLatin1Char(';'), QLatin1Char(' '));
            // Both sides are compared in the same normalized form. Other text in parentheses
            // stays: "Pictures (all)" with "*.jpg" gives "Pictures (all) (*.jpg)".
            if (named.simplified() == patterns) {
                description = description.left(open).trimmed();
            }
        }
        // The two-argument form of arg fills both places in one pass, so a "%2" inside a
        // description is not replaced.
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

CMJOpenFileDialog::CMJOpenFileDialog(CMJWindow* parent, DWORD flags)
    : m_dialog(new CMJOpenFileDialogImpl{parent, flags, {}, {}, {}, {}, {}, {}}) {}

CMJOpenFileDialog::~CMJOpenFileDialog() {
    delete m_dialog;
}

// Null is stored as an empty string, here and in the other setters, because a std::string cannot
// be assigned from a null pointer.
void CMJOpenFileDialog::SetTitle(LPCSTR title) {
    m_dialog->title = title != nullptr ? title : "";
}
void CMJOpenFileDialog::SetFilter(LPCSTR filter) {
    m_dialog->filter = filter != nullptr ? filter : "";
}
void CMJOpenFileDialog::SetInitialDirectory(LPCSTR directory) {
    m_dialog->directory = directory != nullptr ? directory : "";
}
void CMJOpenFileDialog::SetDefaultExtension(LPCSTR extension) {
    m_dialog->extension = extension != nullptr ? extension : "";
}
void CMJOpenFileDialog::SetDefaultName(LPCSTR name) {
    m_dialog->name = name != nullptr ? name : "";
}

// Returns 1 when a path was chosen and 0 otherwise. A queued automation answer comes first, then
// the headless case, and only then a real dialog; each way out records the call.
int CMJOpenFileDialog::DoModal() {
    mjgui::EnsureApplication();
    // Clearing first keeps the path of an earlier run from surviving a cancel.
    m_dialog->path.clear();
    MJAutomationRecord record{MJAutomationRecord::FileDialog,
                              m_dialog->title,
                              m_dialog->filter,
                              m_dialog->flags,
                              0,
                              true};
    record.directory = m_dialog->directory;
    record.defaultName = m_dialog->name;
    record.defaultExtension = m_dialog->extension;
    // The record also carries the filter as Qt would be given it, so automation can check the
    // conversion.
    record.filters = mjgui::ToAnsi(QtFilter(m_dialog->filter));
    std::string answer;
    bool cancelled = false;
    if (mjgui::TakeFileDialogAnswer(&answer, &cancelled)) {
        // An empty answer counts as a cancel, even when cancelled is false.
        if (!cancelled && !answer.empty()) {
            m_dialog->path = answer;
        }
        record.result = m_dialog->path.empty() ? 0 : 1;
        record.text = m_dialog->title;
        mjgui::Record(record);
        return record.result;
    }
    // Nobody can close a modal dialog on an offscreen platform, so exec would wait without end;
    // the call is counted as unanswered and ends as a cancel.
    if (mjgui::IsHeadless()) {
        mjgui::CountUnanswered();
        record.answered = false;
        mjgui::Record(record);
        return 0;
    }
    QFileDialog dialog(mjgui::WidgetOf(m_dialog->parent), mjgui::FromAnsi(m_dialog->title.c_str()),
                       mjgui::FromAnsi(m_dialog->directory.c_str()), QtFilter(m_dialog->filter));
    const bool save = (m_dialog->flags & MJFD_SAVE) != 0;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening requires an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's option is the negative of the flag: with MJFD_OVERWRITE_PROMPT set it is off, and Qt
    // asks before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     (m_dialog->flags & MJFD_OVERWRITE_PROMPT) == 0);
    if (!m_dialog->name.empty()) {
        dialog.selectFile(mjgui::FromAnsi(m_dialog->name.c_str()));
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        m_dialog->path = mjgui::ToAnsi(dialog.selectedFiles().first());
    }
    record.result = m_dialog->path.empty() ? 0 : 1;
    mjgui::Record(record);
    return record.result;
}

// The pointer goes into the stored path, so it holds only until the next DoModal or the end of
// this object.
LPCSTR CMJOpenFileDialog::GetPathName() const {
    return m_dialog->path.c_str();
}

// Going through Qt text lets CopyAnsi cut a long path between characters. The result is the number
// of bytes copied, without the NUL.
int CMJOpenFileDialog::GetPathName(LPSTR buffer, int size) const {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    return mjgui::CopyAnsi(mjgui::FromAnsi(m_dialog->path.c_str()), buffer, size);
}
