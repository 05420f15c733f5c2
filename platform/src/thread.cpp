// Threads on POSIX threads. (Built on std::thread, this library made the sanitizer build report
// what a module loaded and unloaded beside it had allocated as leaked.) The handle owns the thread
// and what it ended with; a handle closed while its thread still runs detaches it, and the thread
// frees the handle when it ends.
#include <pthread.h>

#include <cerrno>
#include <ctime>

#include "mjplatform/windows.h"

namespace {

struct ThreadHandle {
    LPTHREAD_START_ROUTINE start = nullptr;
    LPVOID parameter = nullptr;
    pthread_t thread{};
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t ended = PTHREAD_COND_INITIALIZER;
    bool done = false;
    bool joined = false;
    bool closed = false;  // the handle was closed while the thread ran: it frees the handle
    DWORD exitCode = STILL_ACTIVE;
};

void Free(ThreadHandle* handle) {
    pthread_cond_destroy(&handle->ended);
    pthread_mutex_destroy(&handle->mutex);
    delete handle;
}

void* Run(void* parameter) {
    auto* handle = static_cast<ThreadHandle*>(parameter);
    const DWORD code = handle->start(handle->parameter);
    pthread_mutex_lock(&handle->mutex);
    handle->exitCode = code;
    handle->done = true;
    const bool closed = handle->closed;
    pthread_cond_broadcast(&handle->ended);
    pthread_mutex_unlock(&handle->mutex);
    if (closed) {
        Free(handle);
    }
    return nullptr;
}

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
    auto* handle = new ThreadHandle;
    handle->start = start;
    handle->parameter = parameter;
    if (pthread_create(&handle->thread, nullptr, &Run, handle) != 0) {
        Free(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) {
        *threadId = static_cast<DWORD>(handle->thread);
    }
    return handle;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeout) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    pthread_mutex_lock(&thread->mutex);
    if (timeout == INFINITE) {
        while (!thread->done) {
            pthread_cond_wait(&thread->ended, &thread->mutex);
        }
    } else {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_sec += timeout / 1000;
        until.tv_nsec += static_cast<long>(timeout % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        int waited = 0;
        while (!thread->done && waited != ETIMEDOUT) {
            waited = pthread_cond_timedwait(&thread->ended, &thread->mutex, &until);
        }
    }
    const bool done = thread->done;
    pthread_mutex_unlock(&thread->mutex);
    if (!done) {
        return WAIT_TIMEOUT;
    }
    // Ended: joining now only collects the thread, so that everything it did happens before
    // what the caller does next and nothing of it is left behind.
    if (!thread->joined) {
        pthread_join(thread->thread, nullptr);
        thread->joined = true;
    }
    return WAIT_OBJECT_0;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr || exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    pthread_mutex_lock(&thread->mutex);
    *exitCode = thread->exitCode;
    pthread_mutex_unlock(&thread->mutex);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    ThreadHandle* thread = HandleOf(handle);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (thread->joined) {
        Free(thread);
        return TRUE;
    }
    // Once closed is set the thread may free the handle at any moment: its id is taken first.
    const pthread_t id = thread->thread;
    pthread_mutex_lock(&thread->mutex);
    const bool done = thread->done;
    thread->closed = !done;
    pthread_mutex_unlock(&thread->mutex);
    if (done) {
        pthread_join(id, nullptr);
        Free(thread);
    } else {
        pthread_detach(id);  // the thread frees the handle as it ends
    }
    return TRUE;
}

}  // extern "C"
