#include "store/RecordTeardown.h"

#include "mjplatform/windows.h"

namespace {

DWORD WINAPI DestroyRecords(LPVOID parameter) {
    const std::unique_ptr<RecordTeardown> records(static_cast<RecordTeardown*>(parameter));
    for (PtrListNode* node = records->head; node != nullptr;) {
        Favorite* record = static_cast<Favorite*>(node->value);
        node = node->next;
        record->~Favorite();
    }
    return 0;  // the pool's blocks go with records
}

// The teardown under way. A plain handle, so that it can still be waited for after the static
// objects are gone (the library's detach runs after them at process exit).
HANDLE gTeardown = nullptr;

// Where the store is linked into a program rather than into the library, its static teardown
// waits.
struct WaitAtExit {
    ~WaitAtExit() { WaitForRecordTeardowns(); }
} gWaitAtExit;

}  // namespace

void WaitForRecordTeardowns() {
    if (gTeardown != nullptr) {
        WaitForSingleObject(gTeardown, INFINITE);
        CloseHandle(gTeardown);
        gTeardown = nullptr;
    }
}

bool StartRecordTeardown(std::unique_ptr<RecordTeardown>& records) {
    WaitForRecordTeardowns();
    gTeardown = CreateThread(nullptr, 0, &DestroyRecords, records.get(), 0, nullptr);
    if (gTeardown == nullptr) {
        return false;
    }
    records.release();  // the thread's now
    return true;
}
