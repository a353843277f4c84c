/*
 * Implements the lock twice: over a Windows mutex handle, and over std::recursive_timed_mutex
 * elsewhere. The Windows wait passes its raw result through waitOutcome, which separates holding
 * the mutex from having had an error. Elsewhere a wait ends either held without error or not held
 * with ETIMEDOUT.
 */
#include "timed_mutex.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace orv {

// An abandoned mutex, 0x80, gives {true, 128}: there is an error, yet the caller holds it and must
// unlock. A timeout, 0x102, gives {false, 258}.
TimedMutex::Wait waitOutcome(SystemWaitResult result, TimedMutex::Error lastError) {
    const auto code = static_cast<TimedMutex::Error>(result);
    switch (result) {
    case SystemWaitResult::kSignalled: return {true, TimedMutex::kNoError};
    case SystemWaitResult::kAbandoned: return {true, code};
    case SystemWaitResult::kTimedOut: return {false, code};
    default: return {false, lastError};
    }
}

#ifdef _WIN32

// The enumeration repeats the system's numbers so that it exists on every platform; these checks
// stop a Windows build if one differs.
static_assert(static_cast<DWORD>(SystemWaitResult::kSignalled) == WAIT_OBJECT_0);
static_assert(static_cast<DWORD>(SystemWaitResult::kAbandoned) == WAIT_ABANDONED);
static_assert(static_cast<DWORD>(SystemWaitResult::kTimedOut) == WAIT_TIMEOUT);
static_assert(static_cast<DWORD>(SystemWaitResult::kFailed) == WAIT_FAILED);

namespace {

TimedMutex::Error lastError() { return static_cast<TimedMutex::Error>(GetLastError()); }

}  // namespace

TimedMutex::TimedMutex() : m_handle(CreateMutexW(nullptr, FALSE, nullptr)) {
    if (!m_handle) m_creationError = lastError();
}

TimedMutex::~TimedMutex() {
    if (m_handle) CloseHandle(m_handle);
}

TimedMutex::Wait TimedMutex::lockFor(std::chrono::milliseconds timeout) {
    const auto result =
        static_cast<SystemWaitResult>(WaitForSingleObject(m_handle, static_cast<DWORD>(timeout.count())));
    // The error code is fetched after every wait, before another system call can change it, but is
    // used just for a failed one.
    return waitOutcome(result, lastError());
}

TimedMutex::Error TimedMutex::unlock() { return ReleaseMutex(m_handle) ? kNoError : lastError(); }

#else

TimedMutex::TimedMutex() = default;
TimedMutex::~TimedMutex() = default;

TimedMutex::Wait TimedMutex::lockFor(std::chrono::milliseconds timeout) {
    // The clock is read only when there is something to wait for. It is the system clock because
    // ThreadSanitizer does not see waits on the steady one.
    const bool locked =
        m_mutex.try_lock() || m_mutex.try_lock_until(std::chrono::system_clock::now() + timeout);
    return {locked, locked ? kNoError : ETIMEDOUT};
}

TimedMutex::Error TimedMutex::unlock() {
    // Must run on the thread that holds the mutex, once for each successful lockFor, as the mutex
    // is recursive.
    m_mutex.unlock();
    return kNoError;
}

#endif

}  // namespace orv
