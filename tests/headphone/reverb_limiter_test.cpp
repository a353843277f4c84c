/*
 * Checks the reverberator against a transfer function worked out by hand, and the limiter against
 * its gain curve. The reverb tests render an impulse and either measure its spectrum in both ears
 * or compare the whole response with that of a second engine. The limiter tests call the C
 * functions directly and carry one VynLimiter from block to block, since its delay and gain live
 * on between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/limiter.h"
#include "headphone/engine_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kBlock = kVynBlockFrames;

/// An engine in which the reverberator is the only stage that runs.
struct ReverbOnly : Engine {
    ReverbOnly() {
        makeDry();
        set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
        set(ZEL_PARAM_VYN_BYPASS_REVERB_I32, 0);
    }

    // The reverb's settings travel in the header of a room, so a room of one tap is loaded
    // although its convolution is bypassed.
    void tune(std::int32_t gain, std::uint32_t cutoffHz) {
        TestRoom room = noiseRoom(kVynLayout2_0, 1);
        room.header.reverbGain = gain;
        room.header.reverbCut = cutoffHz;
        EXPECT_EQ(load(room), VYN_OK);
    }

    StereoSignal response(int ear = 0) {
        Channels input(2, silence(32 * kBlock));
        input[ear][0] = 1.0f;
        return render(input);
    }
};

TEST(VynReverb, IsALowPassAndFiveAllpassesWithADelayedCrossFeed) {
    const struct {
        int rate, ear;
        std::array<int, 5> lengths;
        int crossDelay;
        // At 44100 the delays are those for 48000 times 0.91875, rounded up: 443 gives 407.006 and
        // so 408, and 20 gives 18.375 and so 19. At 32000 the delays for 48000 are used unscaled.
        double send;
    } cases[] = {
        {48000, 0, {173, 223, 311, 383, 443}, 20, 1.0},
        {48000, 1, {163, 191, 337, 439, 701}, 20, 1.0},
        {44100, 0, {159, 205, 286, 352, 408}, 19, 0.91875},
        {44100, 1, {150, 176, 310, 404, 645}, 19, 0.91875},
        {32000, 0, {173, 223, 311, 383, 443}, 20, 1.0},
    };
    for (const auto& [rate, ear, lengths, crossDelay, send] : cases) {
        ReverbOnly engine;
        engine.tune(32768, 2000);
        engine.set(ZEL_PARAM_INPUT_SAMPLERATE_I32, rate);
        auto [near, far] = engine.response(ear);
        if (ear == 1) std::swap(near, far);

        for (const double hz : {100.0, 2000.0, 9000.0}) {
            const auto delay = [&, rate = rate](int samples) {
                return std::polar(1.0, -2 * std::numbers::pi * hz * samples / rate);
            };
            // The ratio of tangents is the frequency warping of a bilinear low-pass. At 2000 Hz it
            // is exactly 1, which puts the corner where the tuning asks for it.
            const double warped =
                std::tan(std::numbers::pi * hz / rate) / std::tan(std::numbers::pi * 2000 / rate);
            std::complex<double> tail = 0.5 * send / std::complex(1.0, warped);
            for (int stage = 0; stage < 5; ++stage) {
                const double gain = 0.5 - 0.05 * stage;
                tail *= (delay(lengths[stage]) - gain) / (1.0 - gain * delay(lengths[stage]));
            }
            // The near ear holds the direct impulse plus the tail. The far ear gets only the tail,
            // at 0.7 and delayed.
            EXPECT_LT(std::abs(responseAt(near, hz, rate) - 1.0 - tail), 1e-5) << rate << ", " << hz;
            EXPECT_LT(std::abs(responseAt(far, hz, rate) - 0.7 * delay(crossDelay) * tail), 1e-5)
                << rate << ", " << hz;
        }
    }
}

TEST(VynReverb, AnUnusableCornerActsAsTheNearestUsableOne) {
    for (const auto& [cutoffHz, usableHz] : {std::pair{0u, 1u}, {24000u, 23999u}, {UINT32_MAX, 23999u}}) {
        ReverbOnly engine, reference;
        engine.tune(65536, cutoffHz);
        reference.tune(65536, usableHz);
        const StereoSignal response = engine.response();
        EXPECT_EQ(response, reference.response()) << cutoffHz;
        EXPECT_LT(peak(response.right), 1.0) << cutoffHz;
    }
}

TEST(VynReverb, TheDefaultConfigurationRestoresTheTuningFor48000) {
    ReverbOnly engine, reference;
    reference.tune(42597, 230);
    engine.set(ZEL_PARAM_INPUT_SAMPLERATE_I32, 44100);
    engine.trigger(ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL);
    // The reset also restored the convolution and the limiter, so both have to be switched off
    // again.
    engine.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
    engine.set(ZEL_PARAM_VYN_LIMITER_I32, 0);
    EXPECT_EQ(engine.response(), reference.response());
}

StereoSignal limited(StereoSignal signal, VynLimiter& limiter) {
    // Each call takes a full block, so the signal's length must be a multiple of kBlock.
    for (int start = 0; start < signal.frames(); start += kBlock) {
        float* const channels[] = {&signal.left[start], &signal.right[start]};
        vyn_limiter_process(channels, 2, kBlock, &limiter);
    }
    return signal;
}

StereoSignal limited(const StereoSignal& signal) {
    VynLimiter limiter;
    vyn_limiter_init(&limiter);
    return limited(signal, limiter);
}

TEST(VynLimiter, OnlyDelaysSoundBelowTheKnee) {
    const Signal input = noise(8 * kBlock, 0.84f);
    EXPECT_EQ(limited(leftOnly(input)), leftOnly(delayed(input, 32)));
}

TEST(VynLimiter, SettlesOnItsCurveWithOneGainForBothEars) {
    for (const auto& [level, expected] :
         {std::pair{0.95f, 0.9}, {1.15f, 0.975}, {2.0f, 1.0}, {300.0f, 1.0}, {1e9f, 1.0}}) {
        // The left ear is four times quieter and would pass untouched by itself, so its result
        // shows that the louder ear sets the gain for both.
        const StereoSignal output = limited({constant(4 * kBlock, level / 4), constant(4 * kBlock, -level)});
        EXPECT_NEAR(output.right.back(), -expected, 1e-4) << level;
        EXPECT_NEAR(output.left.back(), expected / 4, 1e-4) << level;
        EXPECT_LE(peak(output.right), 1.0) << level;
    }
}

TEST(VynLimiter, DucksAheadOfAPeakAndRecoversSlowly) {
    Signal burst = silence(40 * kBlock);
    std::fill_n(&burst[kBlock], 64, 4.0f);
    const Signal probe = limited({burst, constant(40 * kBlock, 0.1f)}).right;
    // The steady 0.1 in the right ear makes the gain readable; the 32 frames make up for the
    // limiter's delay.
    const auto gainAt = [&](int frame) { return probe[frame + 32] / 0.1f; };

    EXPECT_EQ(gainAt(kBlock - 33), 1.0f);
    EXPECT_NEAR(gainAt(kBlock), 0.25, 0.04);
    // One time constant after the burst the level has gone from 4 to 0.1 + 3.9 / e.
    EXPECT_NEAR(gainAt(kBlock + 64 + 16 + 4800), 1.0 / 1.5347, 0.003);
    EXPECT_EQ(gainAt(30 * kBlock), 1.0f);
}

TEST(VynLimiter, AnErrorInTheRunningSumDoesNotOutlastTheBlock) {
    VynLimiter limiter;
    vyn_limiter_init(&limiter);
    // The planted value must not be heard even in the first block, as the comparison covers the
    // whole output.
    limiter.smoothedSum = 3.0f;
    const StereoSignal input = centred(noise(2 * kBlock, 2.0f));
    EXPECT_EQ(limited(input, limiter), limited(input));
}

}  // namespace
}  // namespace orv::test
