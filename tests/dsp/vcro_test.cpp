#include "orv_vcro/vcro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kBlock = 256;
constexpr int kFrames = 100 * kBlock;

struct Vcro : testing::Test {
    StereoSignal run(const StereoSignal& input, int block = kBlock) {
        Signal scratch(block + 2);
        return inBlocks(input, block, [&](StereoIo io, int frames) {
            orv_vcro_process(enhancer, &io, &io, frames, scratch.data());
        });
    }

    double gainOn(const StereoSignal& input) {
        return rms(secondHalf(run(input).left)) / rms(secondHalf(input.left));
    }

    TestHeap heap;
    VcroObject* enhancer = heap.create(orv_vcro_create);
};

TEST_F(Vcro, PassesSoundBeforeARateIsSetAndAppliesOnlyTheBypassGainWhenDisabled) {
    const Signal sound = noise(300);
    EXPECT_EQ(run(centred(sound)).right, sound);
    orv_vcro_init48k(enhancer);
    enhancer->enable = 0;
    enhancer->inputGain = enhancer->outputGain = 3.0f;
    enhancer->bypassGain = 0.5f;
    EXPECT_EQ(run(centred(sound)).right, scaled(sound, 0.5f));
}

TEST_F(Vcro, CentredTonesAreLiftedUpToTheProcessLevel) {
    const Signal voiced = sine(kFrames, 800.0, 48000, 0.2);
    const struct {
        const char* name;
        StereoSignal input;
        float processLevel;
        double gain;
    } cases[] = {{"voiced", centred(voiced), 3.0f, 3.0},
                 {"voiced, held back", centred(voiced), 1.5f, 1.5},
                 {"voiced, at the floor", centred(voiced), 0.0f, 0.9},
                 {"not centred", antiphase(voiced), 3.0f, 1.8},
                 {"hiss", centred(noise(kFrames, 0.2f)), 3.0f, 1.8}};
    enhancer->clarityLevel = 0.0f;
    enhancer->outputGain = 2.0f;
    for (const auto init : {orv_vcro_init48k, orv_vcro_init44k, orv_vcro_init32k}) {
        for (const auto& each : cases) {
            init(enhancer);
            enhancer->processLevel = each.processLevel;
            EXPECT_NEAR(gainOn(each.input), each.gain, 0.02) << each.name;
        }
    }
}

TEST_F(Vcro, MeasureOfAToneIsItsLevelTimesItsSelfLikeness) {
    orv_vcro_init48k(enhancer);
    enhancer->processLevel = 3.0f;
    enhancer->clarityLevel = 0.0f;
    const double gain = gainOn(leftOnly(sine(kFrames, 1500.0, 48000, 0.125)));

    double likeness = 1.0;
    for (int lag = 1; lag <= 8; ++lag) likeness += 2.0 * std::cos(lag * std::numbers::pi / 16);
    EXPECT_NEAR(enhancer->state->measure, 0.125 / std::numbers::sqrt2 * likeness, 0.03);
    EXPECT_NEAR(2.0 * gain, 2.75, 0.1);
}

TEST_F(Vcro, GainRampsUpFromSilenceAndReleasesSlowly) {
    orv_vcro_init48k(enhancer);
    enhancer->clarityLevel = 0.0f;
    const StereoSignal steady = antiphase(constant(kFrames, 2.0f));
    const Signal rising = run(steady).left;
    for (const int i : {0, 100, kBlock - 1}) EXPECT_NEAR(rising[i], 0.9 * (i + 1) / kBlock, 1e-5);
    EXPECT_NEAR(rising[10 * kBlock - 1], 1.5 * (1.0 - std::pow(0.85, 10)), 1e-4);

    enhancer->processLevel = 1.0f;
    EXPECT_NEAR(run(steady).left.back(), 1.0 + 0.5 * std::pow(0.99, 100), 1e-4);
}

TEST_F(Vcro, ClarityLiftsTheSpeechRangeAlikeAtEveryRate) {
    enhancer->processLevel = 1.0f;
    for (const auto& [rate, init] :
         {std::pair{48000, &orv_vcro_init48k}, {44100, orv_vcro_init44k}, {32000, orv_vcro_init32k}}) {
        init(enhancer);
        EXPECT_NEAR(gainOn(centred(sine(kFrames, 20.0, rate, 0.1))), 0.5, 0.01) << rate;
        EXPECT_NEAR(gainOn(centred(sine(kFrames, 2000.0, rate, 0.1))), 1.42, 0.12) << rate;
    }
}

TEST_F(Vcro, BlocksNoLongerThanTheLagCountAreSafe) {
    orv_vcro_init32k(enhancer);
    for (int block = 1; block <= 13; ++block) {
        EXPECT_TRUE(allFinite(run(music(5 * block), block).left)) << block;
    }
    EXPECT_TRUE(std::isfinite(enhancer->state->measure));
}

}  // namespace
}  // namespace orv::test
