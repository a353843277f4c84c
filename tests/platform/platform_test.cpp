/*
 * Tests a mutex with timed, nestable locking and a guard that switches the float mode for one
 * scope. The mutex test alternates between the test's own thread and a short-lived second one,
 * while the mapping from system wait results to outcomes is checked on plain values, with no real
 * abandoned mutex. The guard test halves the smallest normal float inside and after the guard's
 * scope.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <thread>

#include "float_mode.h"
#include "timed_mutex.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

constexpr TimedMutex::Wait kAcquired{true, TimedMutex::kNoError};

// The owner could simply lock again, so exclusion shows only from a second thread. That thread
// unlocks what it got, and the join makes its result readable here.
TimedMutex::Wait lockOnAnotherThread(TimedMutex& mutex) {
    TimedMutex::Wait wait;
    std::thread([&] {
        wait = mutex.lockFor(10ms);
        if (wait.held) mutex.unlock();
    }).join();
    return wait;
}

TEST(TimedMutex, KeepsOtherThreadsOutUntilEveryNestedLockIsReleased) {
    TimedMutex mutex;
    ASSERT_EQ(mutex.creationError(), TimedMutex::kNoError);
    ASSERT_EQ(mutex.lockFor(10ms), kAcquired);
    ASSERT_EQ(mutex.lockFor(10ms), kAcquired);
    EXPECT_EQ(mutex.unlock(), TimedMutex::kNoError);
    const TimedMutex::Wait shutOut = lockOnAnotherThread(mutex);
    EXPECT_FALSE(shutOut.held);
    EXPECT_NE(shutOut.error, TimedMutex::kNoError);
    EXPECT_EQ(mutex.unlock(), TimedMutex::kNoError);
    EXPECT_EQ(lockOnAnotherThread(mutex), kAcquired);
}

TEST(TimedMutex, AMutexLeftBehindByItsOwnerIsHeldAndReported) {
    constexpr TimedMutex::Error kLastError = 6;
    const auto codeOf = [](SystemWaitResult result) { return static_cast<TimedMutex::Error>(result); };
    const struct {
        SystemWaitResult result;
        TimedMutex::Wait outcome;
    } cases[] = {
        {SystemWaitResult::kSignalled, kAcquired},
        {SystemWaitResult::kAbandoned, {true, codeOf(SystemWaitResult::kAbandoned)}},
        {SystemWaitResult::kTimedOut, {false, codeOf(SystemWaitResult::kTimedOut)}},
        {SystemWaitResult::kFailed, {false, kLastError}},
    };
    for (const auto& [result, outcome] : cases) {
        const TimedMutex::Wait wait = waitOutcome(result, kLastError);
        EXPECT_EQ(wait.held, outcome.held) << codeOf(result);
        EXPECT_EQ(wait.error, outcome.error) << codeOf(result);
    }
}

// Half of the smallest normal float is subnormal, so it equals zero only when flushed. The
// volatiles keep the product from being computed at compile time.
[[gnu::noinline]] bool underflowsToZero() {
    const volatile float smallest = std::numeric_limits<float>::min();
    const volatile float half = smallest * 0.5f;
    return half == 0.0f;
}

TEST(FlushToZeroGuard, FlushesOnlyWhileItLivesAndRestoresTheHostsMode) {
    // With a mode other than the default, a guard that merely reset the mode would fail the
    // comparison below.
    std::fesetround(FE_UPWARD);
    const auto hostMode = currentFloatMode();
    {
        const FlushToZeroGuard guard;
        EXPECT_TRUE(underflowsToZero());
    }
    EXPECT_EQ(currentFloatMode(), hostMode);
    std::fesetround(FE_TONEAREST);
    EXPECT_FALSE(underflowsToZero());
}

}  // namespace
}  // namespace orv::test
