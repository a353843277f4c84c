// A recursive mutex whose wait gives up, so that a stuck thread cannot stall the audio for good.
#pragma once

#include <chrono>
#include <cstdint>

#ifndef _WIN32
#include <mutex>
#endif

namespace orv {

/// On Windows an unnamed system mutex, whose creation can fail; every wait on it then fails too.
class TimedMutex {
public:
    /// A system error code; `kNoError` for success.
    using Error = int;
    static constexpr Error kNoError = 0;

    /// How a wait ended. Something can have gone amiss even though the mutex was had.
    struct Wait {
        bool held = false;  ///< The calling thread holds the mutex, and is to unlock it.
        Error error = kNoError;

        bool operator==(const Wait&) const = default;
    };

    TimedMutex();
    ~TimedMutex();  // NOLINT(performance-trivially-destructible): on Windows it closes the handle.
    TimedMutex(const TimedMutex&) = delete;
    TimedMutex& operator=(const TimedMutex&) = delete;

    [[nodiscard]] Error creationError() const { return m_creationError; }

    [[nodiscard]] Wait lockFor(std::chrono::milliseconds timeout);
    Error unlock();

private:
#ifdef _WIN32
    void* m_handle;
#else
    std::recursive_timed_mutex m_mutex;
#endif
    Error m_creationError = kNoError;
};

/// The ways a wait on a Windows mutex ends, named on every system so that what each one means can be
/// tried anywhere.
enum class SystemWaitResult : std::uint32_t {
    kSignalled = 0x0,
    kAbandoned = 0x80,  ///< Its last owner ended without releasing it. The mutex is ours, its data suspect.
    kTimedOut = 0x102,
    kFailed = 0xffffffff,
};

/// `lastError` is the system's error code just after the wait, which only a failed wait reports.
TimedMutex::Wait waitOutcome(SystemWaitResult result, TimedMutex::Error lastError);

}  // namespace orv
