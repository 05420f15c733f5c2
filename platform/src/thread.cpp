// Threads on std::thread. The handle owns the thread and what it ended with; a handle closed
// while its thread still runs detaches it, and the thread's shared state goes with whichever of
// the two ends last.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "mjplatform/windows.h"

namespace {

struct ThreadState {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    DWORD exitCode = STILL_ACTIVE;
};

struct ThreadHandle {
    std::shared_ptr<ThreadState> state;
    std::thread thread;
};

ThreadHandle* HandleOf(HANDLE handle) {
    return static_cast<ThreadHandle*>(handle);
}

}  // namespace

extern "C" {

HANDLE CreateThread(void* /*security*/, size_t /*stackSize*/, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, DWORD* threadId) {
    if (start == nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto handle = std::make_unique<ThreadHandle>();
    handle->state = std::make_shared<ThreadState>();
    try {
        handle->thread = std::thread([state = handle->state, start, parameter] {
            const DWORD code = start(parameter);
            const std::lock_guard<std::mutex> lock(state->mutex);
            state->exitCode = code;
            state->done = true;
            state->ended.notify_all();
        });
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) {
        *threadId = static_cast<DWORD>(std::hash<std::thread::id>()(handle->thread.get_id()));
    }
    return handle.release();
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeout) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    {
        std::unique_lock<std::mutex> lock(thread->state->mutex);
        const auto done = [&] { return thread->state->done; };
        if (timeout == INFINITE) {
            thread->state->ended.wait(lock, done);
        } else if (!thread->state->ended.wait_for(lock, std::chrono::milliseconds(timeout), done)) {
            return WAIT_TIMEOUT;
        }
    }
    // Ended: joining now only collects the thread, so that everything it did happens before
    // what the caller does next and nothing of it is left behind.
    if (thread->thread.joinable()) {
        thread->thread.join();
    }
    return WAIT_OBJECT_0;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::lock_guard<std::mutex> lock(thread->state->mutex);
    *exitCode = thread->state->exitCode;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (thread->thread.joinable()) {
        thread->thread.detach();
    }
    delete thread;
    return TRUE;
}

}  // extern "C"
