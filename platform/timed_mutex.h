// A recursive mutex whose wait gives up, so that a stuck thread cannot stall the audio for good.
#pragma once

#include <chrono>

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

    TimedMutex();
    ~TimedMutex();  // NOLINT(performance-trivially-destructible): on Windows it closes the handle.
    TimedMutex(const TimedMutex&) = delete;
    TimedMutex& operator=(const TimedMutex&) = delete;

    [[nodiscard]] Error creationError() const { return m_creationError; }

    /// The calling thread holds the mutex afterwards only when the result is `kNoError`.
    [[nodiscard]] Error lockFor(std::chrono::milliseconds timeout);
    Error unlock();

private:
#ifdef _WIN32
    void* m_handle;
#else
    std::recursive_timed_mutex m_mutex;
#endif
    Error m_creationError = kNoError;
};

}  // namespace orv
