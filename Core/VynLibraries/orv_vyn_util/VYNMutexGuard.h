// Makes the operations of one headphone process take turns.
#pragma once

#include "framework/ORVAPOUtils.h"
#include "timed_mutex.h"

namespace orv {

inline constexpr LogSource kVynUtilityLog{"orv_vyn_util"};

/// Waits for the mutex for a second at most. An operation whose guard is false must fail without
/// running; the guard has logged why. A mutex that its last owner left behind is logged and taken.
class VYNMutexGuard {
public:
    VYNMutexGuard(TimedMutex& mutex, const char* owner);
    ~VYNMutexGuard();
    VYNMutexGuard(const VYNMutexGuard&) = delete;
    VYNMutexGuard& operator=(const VYNMutexGuard&) = delete;

    explicit operator bool() const { return m_held != nullptr; }

private:
    TimedMutex* m_held = nullptr;
    const char* m_owner;
};

}  // namespace orv
