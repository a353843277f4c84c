#include "orv_spanna/spanna.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

class Spanna : public testing::Test {
protected:
    StereoSignal play(const StereoSignal& input) {
        Signal scratch = constant(2 * kSpannaBlockFrames, NAN);
        return inBlocks(input, kSpannaBlockFrames,
                        [&](StereoIo io, int) { orv_spanna_process(spanna, &io, scratch.data()); });
    }

    TestHeap heap;
    SpannaObject* spanna = heap.create(orv_spanna_create);
};

TEST_F(Spanna, TheOtherChannelArrivesAsLateAsSeparationAndRateSay) {
    const struct {
        DspStatus (*init)(SpannaObject*);
        float separation;
        int delay;
    } cases[] = {
        {orv_spanna_init48k, 0.0f, 1}, {orv_spanna_init48k, 0.272f, 4}, {orv_spanna_init48k, 1.0f, 10},
        {orv_spanna_init44k, 0.5f, 8}, {orv_spanna_init32k, 0.5f, 6},
    };
    constexpr int kLastOfBlock = kSpannaBlockFrames - 1;
    for (const auto& each : cases) {
        ASSERT_EQ(spanna->setSeparation(each.separation), kDspOk);
        ASSERT_EQ(each.init(spanna), kDspOk);
        EXPECT_EQ(onset(play(leftOnly(impulse(128, kLastOfBlock))).right, 1e-4), kLastOfBlock + each.delay);
    }
}

TEST_F(Spanna, IsOneFixedFilterAcrossBlocksAndTheSameForBothChannels) {
    orv_spanna_init48k(spanna);
    const StereoSignal taps = play(leftOnly(impulse(128)));
    const StereoSignal input = music(640);
    StereoSignal expected = centred(silence(640));
    for (int i = 0; i < 640; ++i) {
        for (int k = 0; k <= std::min(i, 127); ++k) {
            expected.left[i] += taps.left[k] * input.left[i - k] + taps.right[k] * input.right[i - k];
            expected.right[i] += taps.left[k] * input.right[i - k] + taps.right[k] * input.left[i - k];
        }
    }
    const StereoSignal output = play(input);
    EXPECT_GT(agreementDb(output.left, expected.left), 110.0);
    EXPECT_GT(agreementDb(output.right, expected.right), 110.0);
}

TEST_F(Spanna, TheCentreBoostSetsTheDirectSoundAndTheResponseLiftsTheTreble) {
    orv_spanna_init48k(spanna);
    spanna->inputGain = 1.0f;
    spanna->centerBoost = 0.5f;
    EXPECT_NEAR(play(centred(constant(256, 1.0f))).left.back(), -0.425, 1e-5);

    orv_spanna_init48k(spanna);
    const Signal crossed = scaled(play(leftOnly(impulse(128))).right, 1.0f / 1.767767f);
    const auto gainAtBin = [&](int bin) { return std::abs(responseAt(crossed, bin, 128)); };
    EXPECT_NEAR(gainAtBin(0), 0.50155, 1e-5);
    EXPECT_NEAR(gainAtBin(8), 0.47, 0.02);
    EXPECT_NEAR(gainAtBin(40), 0.60, 0.03);
    EXPECT_NEAR(gainAtBin(64), 0.036881, 1e-5);
}

TEST_F(Spanna, EachHighPassActsOnItsOwnChannel) {
    orv_spanna_init32k(spanna);
    spanna->highPassRight->enable = 1;
    const StereoSignal output = play(centred(constant(1280, 1.0f)));
    EXPECT_GT(std::abs(output.left.back()), 0.4f);
    EXPECT_LT(std::abs(output.right.back()), 1e-3f);
}

TEST_F(Spanna, PassesSoundUntunedOrDisabledWhileItsDelaysFollow) {
    EXPECT_EQ(play(music(64)), music(64));
    orv_spanna_init48k(spanna);
    spanna->enable = 0;
    spanna->bypassGain = 0.5f;
    EXPECT_EQ(play(leftOnly(impulse(64, 63))), leftOnly(impulse(64, 63, 0.5f)));
    spanna->enable = 1;
    EXPECT_EQ(onset(play(centred(silence(64))).right, 1e-4), spanna->separationSteps - 1);
}

}  // namespace
}  // namespace orv::test
