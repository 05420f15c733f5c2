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

// The teardown under way, waited for at the latest when the library's statics go.
class TeardownThread {
public:
    ~TeardownThread() { Wait(); }
    void Wait() {
        if (thread_ != nullptr) {
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
            thread_ = nullptr;
        }
    }
    bool Start(std::unique_ptr<RecordTeardown>& records) {
        Wait();
        thread_ = CreateThread(nullptr, 0, &DestroyRecords, records.get(), 0, nullptr);
        if (thread_ == nullptr) {
            return false;
        }
        records.release();  // the thread's now
        return true;
    }

private:
    HANDLE thread_ = nullptr;
};

TeardownThread& Teardowns() {
    static TeardownThread teardowns;
    return teardowns;
}

}  // namespace

bool StartRecordTeardown(std::unique_ptr<RecordTeardown>& records) {
    return Teardowns().Start(records);
}

void WaitForRecordTeardowns() {
    Teardowns().Wait();
}
