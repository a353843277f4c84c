/*
 * Takes a mutex for the length of a scope, waiting no longer than kLongestWait, and releases it
 * only if it was obtained.
 */
#include "VynLibraries/orv_vyn_util/VYNMutexGuard.h"

namespace orv {
namespace {

constexpr std::chrono::milliseconds kLongestWait{1000};

}  // namespace

VYNMutexGuard::VYNMutexGuard(TimedMutex& mutex, const char* owner) : m_owner(owner) {
    const TimedMutex::Wait wait = mutex.lockFor(kLongestWait);
    if (wait.error != TimedMutex::kNoError) {
        DebugLog(kVynUtilityLog.In("VYNMutexGuard::VYNMutexGuard"),
                 "Error: failed to get mutex or timedout. Owner=%s, error=%d", m_owner, wait.error);
    }
    // Tested apart from the error, since a mutex left behind by its last owner reports an error
    // and is held all the same.
    if (wait.held) m_held = &mutex;
}

VYNMutexGuard::~VYNMutexGuard() {
    if (!m_held) return;
    if (const TimedMutex::Error error = m_held->unlock()) {
        DebugLog(kVynUtilityLog.In("VYNMutexGuard::~VYNMutexGuard"),
                 "Error: failed to release mutex. Owner=%s, error=%d", m_owner, error);
    }
}

}  // namespace orv
