/*
 * Holds scripted answers in first-in, first-out queues, one for each kind of prompt, so that
 * dialogs can run without a user. The program pushes answers through the MJAutomationOnNext
 * functions; the toolkit takes them through the Take functions, which return false and leave their
 * outputs untouched when nothing fits. Records and two counters flow the other way and stay
 * readable until MJAutomationReset empties everything. All of this shares one process-wide object.
 */
#include "AutomationQueue.h"

#include <deque>
#include <optional>

namespace {

struct Queues {
    std::deque<int> messageBoxes;
    // nullopt stands for cancelling, which keeps it distinct from an empty path.
    std::deque<std::optional<std::string>> files;
    std::deque<std::pair<DWORD, MJDialogScript>> dialogs;
    std::deque<UINT> menus;
    std::vector<MJAutomationRecord> history;
    int unanswered = 0;
    int failures = 0;
};

Queues& Q() {
    // Allocated once and never deleted, so the queues remain usable by destructors that run at
    // program exit.
    static auto* queues = new Queues;
    return *queues;
}

}  // namespace

namespace mjgui {

bool TakeMessageBoxAnswer(int* answer) {
    if (Q().messageBoxes.empty()) {
        return false;
    }
    *answer = Q().messageBoxes.front();
    Q().messageBoxes.pop_front();
    return true;
}

bool TakeFileDialogAnswer(std::string* path, bool* cancelled) {
    if (Q().files.empty()) {
        return false;
    }
    // Copied rather than referenced, because pop_front destroys the element.
    const std::optional<std::string> answer = Q().files.front();
    Q().files.pop_front();
    *cancelled = !answer.has_value();
    *path = answer.value_or(std::string());
    return true;
}

bool TakeDialogScript(DWORD templateId, MJDialogScript* script) {
    auto& dialogs = Q().dialogs;
    for (auto it = dialogs.begin(); it != dialogs.end(); ++it) {
        // Template id 0 fits any dialog, and the first fit in queue order wins: with scripts
        // queued for 0 and then for 7, dialog 7 takes the one for 0.
        if (it->first == 0 || it->first == templateId) {
            *script = std::move(it->second);
            dialogs.erase(it);
            return true;
        }
    }
    return false;
}

bool TakeMenuAnswer(UINT* itemId) {
    if (Q().menus.empty()) {
        return false;
    }
    *itemId = Q().menus.front();
    Q().menus.pop_front();
    return true;
}

void Record(MJAutomationRecord record) {
    Q().history.push_back(std::move(record));
}
void CountUnanswered() {
    ++Q().unanswered;
}
void CountFailure() {
    ++Q().failures;
}

}  // namespace mjgui

void MJAutomationOnNextDialog(MJDialogScript script, DWORD templateId) {
    Q().dialogs.emplace_back(templateId, std::move(script));
}

void MJAutomationOnNextMessageBox(int answer) {
    Q().messageBoxes.push_back(answer);
}

void MJAutomationOnNextFileDialog(LPCSTR path) {
    if (path == nullptr) {
        Q().files.emplace_back(std::nullopt);
    } else {
        Q().files.emplace_back(std::string(path));
    }
}

void MJAutomationOnNextMenu(UINT itemId) {
    Q().menus.push_back(itemId);
}

const std::vector<MJAutomationRecord>& MJAutomationHistory() {
    return Q().history;
}

int MJAutomationPendingAnswers() {
    const Queues& q = Q();
    return static_cast<int>(q.messageBoxes.size() + q.files.size() + q.dialogs.size() +
                            q.menus.size());
}

int MJAutomationUnanswered() {
    return Q().unanswered;
}
int MJAutomationFailures() {
    return Q().failures;
}

void MJAutomationReset() {
    Queues& q = Q();
    q.messageBoxes.clear();
    q.files.clear();
    q.dialogs.clear();
    q.menus.clear();
    q.history.clear();
    q.unanswered = 0;
    q.failures = 0;
}
