#include <gtest/gtest.h>

#include <cfenv>
#include <limits>
#include <thread>

#include "float_mode.h"
#include "timed_mutex.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

TimedMutex::Error lockOnAnotherThread(TimedMutex& mutex) {
    TimedMutex::Error error{};
    std::thread([&] {
        error = mutex.lockFor(10ms);
        if (error == TimedMutex::kNoError) mutex.unlock();
    }).join();
    return error;
}

TEST(TimedMutex, KeepsOtherThreadsOutUntilEveryNestedLockIsReleased) {
    TimedMutex mutex;
    ASSERT_EQ(mutex.creationError(), TimedMutex::kNoError);
    ASSERT_EQ(mutex.lockFor(10ms), TimedMutex::kNoError);
    ASSERT_EQ(mutex.lockFor(10ms), TimedMutex::kNoError);
    EXPECT_EQ(mutex.unlock(), TimedMutex::kNoError);
    EXPECT_NE(lockOnAnotherThread(mutex), TimedMutex::kNoError);
    EXPECT_EQ(mutex.unlock(), TimedMutex::kNoError);
    EXPECT_EQ(lockOnAnotherThread(mutex), TimedMutex::kNoError);
}

[[gnu::noinline]] bool underflowsToZero() {
    const volatile float smallest = std::numeric_limits<float>::min();
    const volatile float half = smallest * 0.5f;
    return half == 0.0f;
}

TEST(FlushToZeroGuard, FlushesOnlyWhileItLivesAndRestoresTheHostsMode) {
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
