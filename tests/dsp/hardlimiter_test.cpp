/*
 * Exercises the limiter with synthetic signals and compares gain, timing and level with known
 * numbers, then tests its two parts, the level meters and the peak window, on their own. A fixture
 * hands each limiter test a new object with the 48 kHz low-pass set; signals pass through it in
 * place, block by block. Gain, delay line and meters live in that object, so a test that wants a
 * fresh start within its body has to reset it. The window tests run two windows side by side or
 * follow positions by hand.
 */
#include "orv_hardlimiter/hardlimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "float_mode.h"
#include "orv_design/butterworth.h"
#include "orv_hardlimiter/hardlimiter_meters.h"
#include "orv_hardlimiter/hardlimiter_peaks.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
// 200 blocks are 51200 frames, a little over a second at 48 kHz, which gives the gain time to
// settle before gainOn reads it.
constexpr int kFrames = 200 * kBlock;

struct HardLimiter : testing::Test {
    // Without a low-pass the process call answers kDspUnsupported, as the refusal test shows with
    // a bare object, so the fixture sets it before any test body runs.
    HardLimiter() { limiter->lowPass = &kLimiterLowPass48k; }

    StereoSignal run(const StereoSignal& input, int block = kBlock) {
        Signal scratch(block + 2);
        return inBlocks(input, block, [&](StereoIo io, int frames) {
            // The ASSERT leaves only this lambda: after a failed block the helper goes on with the
            // next one.
            ASSERT_EQ(orv_hardlimiter_process(limiter, &io, &io, frames, scratch.data()), kDspOk);
        });
    }

    /// The gain at which a steady tone ends up, starting afresh.
    double gainOn(double frequencyHz, double amplitude, int frames = kFrames) {
        // The reset drops the gain reached by an earlier tone, so calls in one test don't
        // influence each other.
        orv_hardlimiter_reset(limiter);
        const Signal output = run(leftOnly(sine(frames, frequencyHz, kRate, amplitude))).left;
        // Two blocks, 512 frames, hold several periods of the tones used here, 60 Hz included with
        // its 800-frame period only in part: its half period of 400 frames still guarantees one
        // crest.
        return peak(Samples(output).last(2 * kBlock)) / amplitude;
    }

    TestHeap heap;
    HardLimiterObject* limiter = heap.create(orv_hardlimiter_create);
};

// The accepted limits lie just inside the listed pairs: 48 to 1024 frames and a look-ahead of at
// most 240, with 0 refused. The null scratch pointer means that a refusal has to come before any
// work on the samples.
TEST_F(HardLimiter, RefusesWhatItCannotTakeAndWritesNothing) {
    StereoSignal input = centred(noise(1025));
    StereoSignal output = centred(silence(1025));
    const StereoIo in = ioOf(input), out = ioOf(output);
    for (const auto& [frames, lookAhead] : {std::pair{47, 150}, {1025, 150}, {256, 241}, {256, 0}}) {
        limiter->lookAhead = lookAhead;
        EXPECT_EQ(orv_hardlimiter_process(limiter, &in, &out, frames, nullptr), kDspOutOfRange);
    }
    EXPECT_EQ(orv_hardlimiter_process(heap.create(orv_hardlimiter_create), &in, &out, 256, nullptr),
              kDspUnsupported);
    EXPECT_TRUE(output == centred(silence(1025)));

    // One block of memory is not enough to create a limiter. The caller's pointer must then be
    // null, not left at its old value.
    TestHeap small(1);
    EXPECT_EQ(orv_hardlimiter_create(&limiter, nullptr, TestHeap::allocate, &small), kDspNoMemory);
    EXPECT_EQ(limiter, nullptr);
}

// Input gain 0.5 times output gain 4 makes 2, the same as the bypass gain, so one expected signal
// serves both paths: the input delayed by the look-ahead and doubled.
TEST_F(HardLimiter, QuietSoundIsOnlyDelayedWhetherEnabledOrNot) {
    const StereoSignal input{noise(3072, 0.3f, 1), noise(3072, 0.3f, 2)};
    limiter->inputGain = 0.5f;
    limiter->outputGain = 4.0f;
    limiter->bypassGain = 2.0f;
    for (const auto& [block, lookAhead] : {std::pair{48, 240}, {256, 150}, {1024, 60}}) {
        for (const int enable : {0, 1}) {
            orv_hardlimiter_reset(limiter);
            limiter->lookAhead = lookAhead;
            limiter->enable = enable;
            const Signal expected = scaled(delayed(input.right, lookAhead), 2.0f);
            // The tolerance is enable * 2e-6, so it is zero for the bypass, which must match bit
            // for bit. Only the second half counts, after the start has passed.
            EXPECT_LE(largestDifference(secondHalf(run(input, block).right), secondHalf(expected)),
                      enable * 2e-6);
        }
    }
}

// From 1 the gain nears the boost exponentially, at 0.000225 per frame. After 20 blocks, 5120
// frames, that gives 4 - 3 * exp(-1.152), about 3.05.
TEST_F(HardLimiter, GainHeadsForTheBoostUnlessTheLevelForbidsItAndIsSlowUnderBass) {
    limiter->boost = 4.0f;
    EXPECT_NEAR(gainOn(1000.0, 0.05), 4.0, 0.01);

    const int frames = 20 * kBlock;
    EXPECT_NEAR(gainOn(1000.0, 0.05, frames), 4.0 - 3.0 * std::exp(-0.000225 * frames), 0.05);
    // It takes three blocks to recognise bass.
    EXPECT_NEAR(gainOn(60.0, 0.05, frames), 4.0 - 3.0 * std::exp(-0.000225 * (3 + 17 / 20.0) * kBlock), 0.05);

    limiter->boost = 1000.0f;
    // The amplitude is so small that even a gain of 100 brings it to just 0.1. What stops the gain
    // here is its own ceiling of 100, not the level.
    EXPECT_NEAR(gainOn(1000.0, 0.001), 100.0, 0.1);
}

// With a boost of 4, each of these amplitudes would pass full scale (0.3 becomes 1.2), yet all
// must settle at the same 0.975.
TEST_F(HardLimiter, PeaksAreHeldDownByTheGainAndNotByTheClamp) {
    limiter->boost = 4.0f;
    for (const double amplitude : {0.3, 0.6, 1.0}) {
        EXPECT_NEAR(gainOn(997.0, amplitude) * amplitude, 0.975, 0.01);
    }

    orv_hardlimiter_reset(limiter);
    const Signal output = run(music(8 * kFrames)).left;
    EXPECT_GT(peak(output), 0.98);
    // The clamp leaves samples at exactly 1.0 in magnitude, so counting those shows how often it
    // had to act: fewer than 40 times in 409600 frames of music.
    EXPECT_LT(std::ranges::count_if(output, [](float x) { return std::fabs(x) == 1.0f; }), 40);
}

// The left channel carries a faint probe from which the gain can be read, the right one a single
// full-scale impulse. Since the probe ducks too, both channels share one gain.
TEST_F(HardLimiter, GainDucksAheadOfAPeakOnEitherChannel) {
    limiter->boost = 4.0f;
    // At a quarter of the sample rate the probe repeats every four frames. The offsets 152 and 76
    // are multiples of four, so the three readings meet the same phase; another offset could
    // divide by a sample near zero.
    const Signal probe = sine(kFrames, kRate / 4.0, kRate, 0.01);
    const int at = kFrames - 1003;
    const StereoSignal output = run({probe, impulse(kFrames, at, 1.0f)});
    // Output lags input by the look-ahead, here the 150 frames the object starts with, so input
    // frame n is found at n + 150.
    const auto gainAt = [&](int frame) { return std::fabs(output.left[frame + 150] / probe[frame]); };
    // Two frames earlier than the look-ahead can see the impulse, the gain must still be the full
    // 4. Halfway there it has begun to fall.
    EXPECT_NEAR(gainAt(at - 152), 4.0f, 0.01f);
    EXPECT_NEAR(gainAt(at - 76), 3.1f, 0.1f);
    EXPECT_LT(gainAt(at), 1.7f);
    EXPECT_EQ(output.right[at + 150], 1.0f);
}

// Any change in which peak is picked, or when, moves these levels. They come from a plain
// implementation that sorts in every frame as it arrives.
TEST_F(HardLimiter, SwellingSpikesComeOutAtTheRecordedLevel) {
    limiter->boost = 8.0f;
    for (const auto& [lookAhead, level] :
         {std::pair{150, 0.299949867}, {60, 0.312469014}, {240, 0.282751697}}) {
        limiter->lookAhead = lookAhead;
        Signal x = noise(kFrames, 1.0f, lookAhead);
        // Cubing keeps the sign but leaves few large values, and the ramp from 0 to almost 2 over
        // 5000 frames makes those spikes swell. No reset comes between the rounds, so their order
        // belongs to the recorded levels.
        for (int i = 0; i < kFrames; ++i) x[i] *= x[i] * x[i] * (static_cast<float>(i % 5000) / 2500.0f);
        EXPECT_NEAR(rms(run(leftOnly(x)).left), level, 1e-8);
    }
}

TEST_F(HardLimiter, SoftClipFollowsItsCurveAndIsDrivenByLoudness) {
    Signal samples{0.001f, -0.5f, 0.5625f, 1.0f, 2.0f, -4.0f};
    orv_hardlimiter_softClip(samples.data(), 6, 2.0f);
    EXPECT_LT(largestDifference(samples, Signal{0.001884f, -0.7884f, 0.8465f, 1.0f, 0.995f, -1.99f}), 1e-4);

    limiter->softClip = 1;
    limiter->clipLevel = 1.0f;
    EXPECT_NEAR(gainOn(1000.0, 0.01, 3 * kFrames), 0.942 * 1.031, 0.003);
    EXPECT_NEAR(gainOn(1000.0, 0.9) * 0.9, 1.0, 0.01);

    // A clip level of zero together with an input of 100 must still give finite numbers.
    limiter->clipLevel = 0.0f;
    EXPECT_TRUE(allFinite(run(centred(constant(3 * kFrames, 100.0f))).left));
}

// The seed is fixed, so a failing round can be repeated; adding or removing a random draw changes
// all rounds after it.
TEST_F(HardLimiter, NoSamplesAndNoSettingsBreakIt) {
    using Limits = std::numeric_limits<float>;
    const float wild[] = {Limits::quiet_NaN(), Limits::infinity(), -Limits::max(), 1e20f, 16.0f};
    std::mt19937 random(1);
    for (int round = 0; round < 1500; ++round) {
        if (round % 50 == 0) orv_hardlimiter_reset(limiter);
        if (random() % 3 == 0) limiter->lookAhead = 60 + 90 * static_cast<int>(random() % 3);
        limiter->enable = random() % 5 != 0;
        limiter->softClip = random() % 2 != 0;
        limiter->boost = 1.0f + static_cast<float>(random() % 32);
        const int frames = random() % 2 ? 48 : 48 + static_cast<int>(random() % 977);
        Signal input = round % 2 ? noise(frames, 1.0f, random()) : sine(frames, 20.0, kRate);
        // Each group of 50 rounds starts with a reset, runs 40 with ordinary input and ends with
        // 10 that carry a wild sample. The wild ones need only return kDspOk, and the next reset
        // clears what they left before output is judged again.
        const bool tame = round % 50 < 40;
        if (!tame) input[random() % frames] = wild[random() % 5];

        const Signal output = run(leftOnly(input), frames).left;
        ASSERT_TRUE(!tame || (allFinite(output) && peak(output) < 1.01)) << round;
    }
}

TEST(LimiterMeters, BassDetectorIsTheButterworthLowPassAt250Hz) {
    for (const auto& [rate, typed] :
         {std::pair{48000, kLimiterLowPass48k}, {44100, kLimiterLowPass44k}, {32000, kLimiterLowPass32k}}) {
        CascadeCoefs<1> design{};
        ASSERT_EQ(orv_design_butterworthLowpass(2, rate, design.data(), 250.0f), kDspOk);
        const BiquadCoefs designed = cascadeSection(design.data(), 0);
        const std::pair<float, float> pairs[] = {{typed.b0, designed.b0},
                                                 {typed.b1, designed.b1},
                                                 {typed.b2, designed.b2},
                                                 {typed.a1, designed.a1},
                                                 {typed.a2, designed.a2}};
        for (const auto& [coef, exact] : pairs) {
            // The tolerance is relative, so the small b coefficients are held to the same
            // precision as the much larger a coefficients.
            EXPECT_NEAR(coef, exact, 3.1e-7 * std::fabs(static_cast<double>(exact))) << rate << " Hz";
        }
    }
}

// The same meters first see 10000 silent blocks with denormals flushed to zero, then as many at
// 0.5. An average stuck at zero or turned into NaN by the silence could not end at exactly 0.5.
TEST(LimiterMeters, PeakAverageRecoversFromAnyLengthOfSilence) {
    const FlushToZeroGuard audioMode;
    LimiterMeters meters;
    for (const float level : {0.0f, 0.5f}) {
        StereoSignal block = centred(constant(48, level));
        for (int i = 0; i < 10000; ++i) {
            meters.measure(ioOf(block), block.left.data(), 48, kLimiterLowPass48k);
        }
    }
    EXPECT_EQ(meters.peakAverage(), 0.5f);
}

/// Hands a window one block of `levels`, which starts at `at`.
void begin(PeakWindow& window, const Signal& levels, int at, int frames, int lookAhead) {
    // The window needs the block and the look-ahead behind it, so `levels` must reach at least to
    // at + frames + lookAhead. The envelope is filled before beginBlock.
    std::copy_n(&levels[at], frames + lookAhead, window.envelope());
    window.beginBlock(lookAhead);
}

// The result is a position from the start of the block, which may lie beyond the block's end in
// the look-ahead, or nothing.
std::optional<int> firstAbove(PeakWindow& window, int frame, float threshold) {
    return window.findFirst(frame, [&](int position) { return window.envelope()[position] > threshold; });
}

// One window is asked in each frame, the other in about one frame out of 200, and both must name
// the same position. Random gaps with interrupt() check that this also holds after a break.
TEST(PeakWindow, AnswersDoNotDependOnHowLongTheFramesWaited) {
    Signal levels = noise(60000);
    for (float& level : levels) level = std::fabs(level);
    std::mt19937 random(2);
    for (const auto& [frames, lookAhead] : {std::pair{48, 240}, {256, 150}, {1024, 60}}) {
        const auto prompt = std::make_unique<PeakWindow>(), lazy = std::make_unique<PeakWindow>();
        for (int at = 0; at + frames + lookAhead < std::ssize(levels); at += frames) {
            if (random() % 30 == 0) {
                prompt->interrupt();
                lazy->interrupt();
                continue;
            }
            begin(*prompt, levels, at, frames, lookAhead);
            begin(*lazy, levels, at, frames, lookAhead);
            for (int i = 0; i < frames; ++i) {
                // The levels never exceed 1.0, so this query finds nothing and only brings the
                // prompt window up to frame i.
                ASSERT_FALSE(firstAbove(*prompt, i, 1.0f));
                if (random() % 200 != 0) continue;
                const auto found = firstAbove(*prompt, i, 0.6f);
                ASSERT_EQ(firstAbove(*lazy, i, 0.6f), found) << at + i;
                ASSERT_TRUE(!found || (inRange(*found, i, i + lookAhead - 1) && levels[at + *found] > 0.6f));
                // The prompt window is asked again in the next frame with a threshold that nothing
                // passes, the lazy one is not, so its mark is cleared by hand.
                lazy->clearMark();
            }
            prompt->endBlock(frames);
            lazy->endBlock(frames);
        }
    }
}

TEST(PeakWindow, FindsWhereAFlankCrossesAndForgetsThatWithAShorterLookAhead) {
    Signal levels(700);
    for (int i = 0; i < 10; ++i) levels[250 + i] = 0.1f * static_cast<float>(i + 1);
    levels[120] = 0.3f;
    const auto window = std::make_unique<PeakWindow>();
    begin(*window, levels, 0, 48, 240);
    // From frame 47 the window sees up to 286. The flank holds 0.5 at 254 and 0.6 at 255, so 255
    // is the first above 0.55, not the crest at 259.
    EXPECT_EQ(firstAbove(*window, 47, 0.55f), 255);
    window->endBlock(48);

    begin(*window, levels, 48, 100, 60);
    // Positions now count from 48 and frame 65 sees only up to 124. The old find would be 207, out
    // of reach; the 0.3 at 72 is the right answer.
    EXPECT_EQ(firstAbove(*window, 65, 0.25f), 120 - 48);
}

}  // namespace
}  // namespace orv::test
