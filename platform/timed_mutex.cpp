#include "timed_mutex.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace orv {

#ifdef _WIN32

namespace {

TimedMutex::Error lastError() { return static_cast<TimedMutex::Error>(GetLastError()); }

}  // namespace

TimedMutex::TimedMutex() : m_handle(CreateMutexW(nullptr, FALSE, nullptr)) {
    if (!m_handle) m_creationError = lastError();
}

TimedMutex::~TimedMutex() {
    if (m_handle) CloseHandle(m_handle);
}

TimedMutex::Error TimedMutex::lockFor(std::chrono::milliseconds timeout) {
    switch (WaitForSingleObject(m_handle, static_cast<DWORD>(timeout.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: return kNoError;  // Its last owner ended; the mutex is ours all the same.
    case WAIT_TIMEOUT: return WAIT_TIMEOUT;
    default: return lastError();
    }
}

TimedMutex::Error TimedMutex::unlock() { return ReleaseMutex(m_handle) ? kNoError : lastError(); }

#else

TimedMutex::TimedMutex() = default;
TimedMutex::~TimedMutex() = default;

TimedMutex::Error TimedMutex::lockFor(std::chrono::milliseconds timeout) {
    // The clock is read only when there is something to wait for. It is the system clock because
    // ThreadSanitizer does not see waits on the steady one.
    const bool locked =
        m_mutex.try_lock() || m_mutex.try_lock_until(std::chrono::system_clock::now() + timeout);
    return locked ? kNoError : ETIMEDOUT;
}

TimedMutex::Error TimedMutex::unlock() {
    m_mutex.unlock();
    return kNoError;
}

#endif

}  // namespace orv
