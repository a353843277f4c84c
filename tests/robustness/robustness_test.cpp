// What holds for every technology, whatever the host does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <future>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "float_mode.h"
#include "heap_probe.h"
#include "support/measure.h"
#include "support/scenarios.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr int kBurstFrames = 1024;

bool allFinite(const StereoSignal& signal) {
    // The qualifier reaches past this overload to the one for a single channel in the enclosing
    // namespace.
    return test::allFinite(signal.left) && test::allFinite(signal.right);
}

class Robustness : public testing::TestWithParam<Scenario> {
protected:
    static Hosted start() { return GetParam().start(kRate); }
    static Channels input(int frames) { return GetParam().input(frames, kRate); }

    static Channels filled(const Signal& signal) { return Channels(GetParam().channels, signal); }

    /// Plays clean sound until it has come out at an ordinary level for two bursts in a row, which
    /// is longer than any delay, and gives that three seconds.
    testing::AssertionResult isHeardAgain(Hosted& process) const {
        const auto isOrdinary = [](const Signal& channel) {
            return rms(channel) > 0.005 && rms(channel) < 2.0;
        };
        int heard = 0;
        for (int frames = 0; heard < 2; frames += kBurstFrames) {
            // With bursts of 1024 frames and a limit of 144000, at most 141 bursts are played
            // before this gives up.
            if (frames > 3 * kRate) return testing::AssertionFailure() << "the sound does not come back";
            const StereoSignal output = process.play(m_burst);
            if (!allFinite(output)) return testing::AssertionFailure() << "the output is not finite";
            // One burst outside the range sets the count back to zero, so a single lucky burst
            // between bad ones does not pass.
            heard = isOrdinary(output.left) && isOrdinary(output.right) ? heard + 1 : 0;
        }
        return testing::AssertionSuccess();
    }

    // GetParam() already works while the fixture is being constructed, so the burst can be a
    // member initialiser. Each test gets its own copy of the same sound.
    const Channels m_burst = input(kBurstFrames);
};

TEST_P(Robustness, ProcessLeavesTheHeapAloneAfterTheFirstBlock) {
    Hosted process = start();
    Channels audio = input(32 * 512);
    // The block size must divide the 16384 frames, or the last block would reach past the end of
    // the audio.
    const int block = process->GetBlockSize();
    for (int at = 0; at < 32 * 512; at += block) {
        ChannelList list(audio, at);
        // The probe starts after the channel list is built, so that only the heap calls of Process
        // count. The first block may make some; from the second on, a single call fails the test.
        const HeapProbe heap;
        const bool processed = process->Process(list.head(), list.head(), block, 0);
        ASSERT_TRUE(processed && (at == 0 || heap.calls == 0)) << "at frame " << at;
    }
}

TEST_P(Robustness, SeparateBuffersGiveTheSameSamplesAndKeepTheInput) {
    const Channels original = input(8 * 512);
    Channels in = original;
    Channels out = filled(silence(8 * 512));
    Hosted process = start();
    const int block = process->GetBlockSize();
    for (int at = 0; at < 8 * 512; at += block) {
        // Both temporary lists live until the end of the full expression, so their pointers stay
        // valid throughout the call.
        ASSERT_TRUE(process->Process(ChannelList(in, at).head(), ChannelList(out, at).head(), block, 0));
    }
    EXPECT_TRUE(in == original);
    // A fresh process plays the same input through the ordinary helper, and the samples must match
    // exactly, not just closely.
    EXPECT_TRUE((StereoSignal{out[0], out[1]} == start().play(original)));
}

TEST_P(Robustness, RecoversFromAbsurdSamples) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Hosted process = start();
    // One process takes all five signals in turn, so each must leave it usable for the next. The
    // finite ones matter too: 1e30 squared is 1e60, beyond the float range of about 3.4e38, and
    // becomes infinite.
    for (const Signal& absurd : {constant(4096, std::nanf("")), constant(4096, -kInfinity),
                                 constant(4096, 1e30f), noise(4096, 1e30f), sine(4096, 90.0, kRate, 1e30)}) {
        Channels channels = filled(absurd);
        EXPECT_TRUE(allFinite(process.play(channels)));
        // While all channels are equal, a difference between the first two cancels: 1e30 - 1e30 is
        // 0. With the second silent it is 1e30, which is a different case.
        channels[1] = silence(4096);
        EXPECT_TRUE(allFinite(process.play(channels)));
        EXPECT_TRUE(isHeardAgain(process));
    }
}

TEST_P(Robustness, RecoversFromAnyControlAtAnExtremeValue) {
    Hosted process = start();
    for (const HostControlDescriptor& control : process.controls()) {
        const auto before = process.number(control.key);
        // A control without a readable number has no value to go back to, so it is passed over.
        if (!before) continue;
        for (const int32_t extreme : {INT32_MIN, -1, 0, INT32_MAX}) {
            SCOPED_TRACE(testing::Message() << control.key << " = " << extreme);
            process.set({control.key, extreme});
            // The headphone technology may now have the wrong room, and refuse the block.
            Channels audio = m_burst;
            for (int at = 0; at < kBurstFrames; at += 256) {
                ChannelList list(audio, at);
                // The result is ignored because a refusal is acceptable here; what counts is that
                // the samples in the buffers stay finite.
                process->Process(list.head(), list.head(), 256, 0);
            }
            ASSERT_TRUE(allFinite({audio[0], audio[1]}));
            // Going back to the original value gives every extreme the same starting point. The
            // assertion then ends the test, since a process that stays silent would spoil the
            // later cases.
            process.set({control.key, *before});
            ASSERT_TRUE(isHeardAgain(process));
        }
    }
}

TEST_P(Robustness, SilenceAfterLoudSoundHoldsNoSubnormals) {
    Hosted process = start();
    process.play(filled(noise(4096)));
    // Two seconds of silence let the tail fade. A decaying value can pass through the subnormal
    // range, below about 1.2e-38, on its way to zero; exact zeros are not counted.
    const StereoSignal tail = process.play(filled(silence(2 * kRate)));
    const auto isSubnormal = [](float sample) { return std::fpclassify(sample) == FP_SUBNORMAL; };
    EXPECT_EQ(std::ranges::count_if(joined(tail.left, tail.right), isSubnormal), 0);
}

TEST_P(Robustness, TheHostsFloatModeIsNeitherChangedNorHeard) {
    Hosted ordinary = start();
    Hosted process = start();
    // Both processes were created under the normal mode, so only the playing happens while
    // rounding downward. The reference plays after rounding is back to nearest.
    std::fesetround(FE_DOWNWARD);
    const auto hostMode = currentFloatMode();
    const StereoSignal output = process.play(m_burst);
    EXPECT_EQ(currentFloatMode(), hostMode);
    std::fesetround(FE_TONEAREST);
    // Rounding may alter the last bits, so this does not ask for equality: 100 dB allows a
    // difference of one part in 100000 of the amplitude.
    EXPECT_GT(agreementDb(output.left, ordinary.play(m_burst).left), 100.0);
}

TEST_P(Robustness, ProcessesOnSeparateThreadsDoNotDisturbEachOther) {
    const Channels inputs[] = {input(16 * 512), filled(noise(16 * 512, 0.5f))};
    // Each call creates its own process, so creation and playing can both overlap with the other
    // thread.
    const auto play = [&](int which) { return start().play(inputs[which]); };
    auto other = std::async(std::launch::async, play, 0);
    // The elements of a braced list are evaluated from left to right, so this thread plays before
    // it waits for the other. The inputs differ, so that state shared between the processes would
    // show in the comparison with each played alone.
    const StereoSignal together[] = {play(1), other.get()};
    EXPECT_TRUE(together[0] == play(1) && together[1] == play(0));
}

/// Runs the operation with ever more allocations allowed, until it gets all that it asks for.
template <class Operation>
void withGrowingHeap(Operation operation) {
    // The steps grow too: a creation makes thousands of allocations, most of them alike.
    for (int allowed = 0;; allowed += 1 + allowed / 4) {
        // Each round gets a new probe, with 0, 1, 2, 3, 4, 6, 8, 11 and so on allowed. After the
        // first refusal the probe refuses every later request that can fail, so a round never sees
        // memory come back.
        const HeapProbe heap(allowed);
        operation();
        if (!heap.refused) return;
    }
}

TEST_P(Robustness, ExhaustedMemoryFailsTheCallAndDoesNoLastingHarm) {
    const Scenario& scenario = GetParam();
    int failures = 0;
    withGrowingHeap([&] {
        IORVDSP* process = nullptr;
        // A failure counts only if the call returns zero and leaves the pointer null. The destroy
        // call below therefore also runs with null.
        failures += ORVTechCreateProcess(scenario.technology, &process) == 0 && !process;
        ORVTechDestroyProcess(process);
    });
    EXPECT_GT(failures, 0);

    Hosted process(scenario.technology);
    // The same process goes through every failed Init and setting. The last round, in which
    // nothing is refused, must bring it to the state of a fresh one, as the exact comparison below
    // checks.
    withGrowingHeap([&] {
        process->Init(scenario.channels, kRate);
        for (const Setting& setting : scenario.settings) process.set(setting);
    });
    EXPECT_TRUE(process.play(m_burst) == start().play(m_burst));
}

INSTANTIATE_TEST_SUITE_P(, Robustness, testing::ValuesIn(scenarios()), testing::PrintToStringParamName());

/// A host may set and read these controls on its audio thread, between blocks.
class SpeakerControls : public testing::TestWithParam<Scenario> {
protected:
    /// The heap calls that one control call makes.
    template <class Call>
    static int heapCallsOf(Call call) {
        const HeapProbe heap;
        call();
        return heap.calls;
    }

    /// The ends of the range and a little beyond, the default, a walk through the range, and the
    /// ends of a host integer.
    static std::vector<int32_t> valuesFor(const HostControlDescriptor& control) {
        std::vector<int32_t> values{INT32_MIN, -1, 0, 1, INT32_MAX, control.defaultValue};
        // In 64 bits, neither min - 1 nor max + 1 can overflow, even at the ends of the 32-bit
        // range; the clamp then brings them back into it.
        const int64_t min = control.min, max = control.max;
        for (const int64_t value : {min - 1, max + 1}) {
            values.push_back(static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)));
        }
        constexpr int kSteps = 8;
        for (int step = 0; step <= kSteps; ++step) {
            // Multiplying before dividing spreads the nine values up to both ends: a range of 0 to
            // 10 gives 0, 1, 2, 3, 5, 6, 7, 8 and 10.
            values.push_back(static_cast<int32_t>(min + (max - min) * step / kSteps));
        }
        return values;
    }
};

TEST_P(SpeakerControls, SetAndReadWithoutTouchingTheHeapAfterInit) {
    Hosted process = GetParam().start(kRate);
    for (const HostControlDescriptor& control : process.controls()) {
        int32_t number = 0;
        const char* text = nullptr;
        int calls = 0;
        if (control.kind == ControlKindEnum) {
            // The list of keys is built outside the probed calls, so its own allocations do not
            // count.
            std::vector<const char*> keys(control.itemKeys, control.itemKeys + control.itemCount);
            keys.insert(keys.end(), {"no such item", ""});
            for (const char* key : keys) {
                calls += heapCallsOf([&] { process->SetControlString(control.key, key); });
                calls += heapCallsOf([&] { process->GetControlString(control.key, &text); });
            }
            // Calls of the kind that does not suit the control are measured too, here and with the
            // string calls below; they must keep off the heap just the same.
            calls += heapCallsOf([&] { process->SetControlInt(control.key, 0); });
            calls += heapCallsOf([&] { process->GetControlInt(control.key, &number); });
        } else {
            for (const int32_t value : valuesFor(control)) {
                calls += heapCallsOf([&] { process->SetControlInt(control.key, value); });
                calls += heapCallsOf([&] { process->GetControlInt(control.key, &number); });
            }
            calls += heapCallsOf([&] { process->SetControlString(control.key, "1"); });
            calls += heapCallsOf([&] { process->GetControlString(control.key, &text); });
        }
        EXPECT_EQ(calls, 0) << control.key;
    }
}

std::vector<Scenario> speakerScenarios() {
    std::vector<Scenario> speakers;
    std::ranges::copy_if(scenarios(), std::back_inserter(speakers), [](const Scenario& scenario) {
        // The view compares characters, where two plain C strings would compare addresses. The
        // technology left out here is not held to the heap rule for control calls.
        return std::string_view(scenario.technology) != "ZEL VYN";
    });
    return speakers;
}

INSTANTIATE_TEST_SUITE_P(, SpeakerControls, testing::ValuesIn(speakerScenarios()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace orv::test
