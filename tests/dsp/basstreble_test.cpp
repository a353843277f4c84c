#include "orv_basstreble/basstreble.h"

#include <gtest/gtest.h>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

struct BassTreble : testing::Test {
    StereoSignal run(const StereoSignal& input) {
        return inBlocks(input, 100,
                        [&](StereoIo io, int frames) { orv_basstreble_process(tone, &io, frames); });
    }

    TestHeap heap;
    BassTrebleObject* tone = heap.create(orv_basstreble_create);
};

TEST_F(BassTreble, ShelvesReachHalfTheirStepAtTheCornerAtEveryRate) {
    for (const auto& [rate, init] : {std::pair{48000, &orv_basstreble_init48k},
                                     {44100, orv_basstreble_init44k},
                                     {32000, orv_basstreble_init32k}}) {
        for (const int step : {-12, -5, 0, 1, 12}) {
            tone->setBassStep(step);
            tone->setTrebleStep(0);
            init(tone);
            const Signal bass = run(leftOnly(impulse(4000))).left;
            EXPECT_NEAR(gainDbAt(bass, 10.0, rate), step, 0.05);
            EXPECT_NEAR(gainDbAt(bass, 300.0, rate), step / 2.0, 0.01);
            EXPECT_NEAR(gainDbAt(bass, 10000.0, rate), 0.0, 0.05);

            tone->setBassStep(0);
            tone->setTrebleStep(step);
            const Signal treble = run(rightOnly(impulse(4000))).right;
            EXPECT_NEAR(gainDbAt(treble, 100.0, rate), 0.0, 0.05);
            EXPECT_NEAR(gainDbAt(treble, 3000.0, rate), step / 2.0, 0.01);
            EXPECT_NEAR(gainDbAt(treble, rate / 2.0, rate), step, 0.01);
        }
    }
}

TEST_F(BassTreble, RecordsAreExactToSixPlaces) {
    orv_basstreble_init48k(tone);
    EXPECT_EQ(tone->bassTable->front(),
              (BiquadCoefs{0.971766f, -1.887160f, 0.916123f, 1.886072f, -0.888977f}));
    EXPECT_EQ(*tone->bassRecord, (BiquadCoefs{1.0f, -1.922963f, 0.924447f, 1.922963f, -0.924447f}));
    EXPECT_EQ(tone->bassTable->back(),
              (BiquadCoefs{1.029054f, -1.940870f, 0.914805f, 1.941989f, -0.942740f}));
    EXPECT_EQ(tone->trebleTable->front(),
              (BiquadCoefs{0.319072f, -0.350960f, 0.092050f, 1.486869f, -0.547031f}));
    EXPECT_EQ(*tone->trebleRecord, (BiquadCoefs{1.0f, -1.336357f, 0.446463f, 1.336357f, -0.446463f}));
    EXPECT_EQ(tone->trebleTable->back(),
              (BiquadCoefs{3.134089f, -4.659981f, 1.714446f, 1.099938f, -0.288493f}));
}

TEST_F(BassTreble, GainsFrameTheShelvesAndBadStepsChangeNothing) {
    const Signal sound = noise(300);
    tone->inputGain = 0.5f;
    tone->outputGain = 4.0f;
    tone->bypassGain = 0.25f;
    EXPECT_EQ(run(centred(sound)).left, sound);

    orv_basstreble_init44k(tone);
    EXPECT_EQ(tone->setBassStep(13), kDspOutOfRange);
    EXPECT_EQ(tone->setTrebleStep(-13), kDspOutOfRange);
    EXPECT_LT(largestDifference(run(centred(sound)).left, scaled(sound, 2.0f)), 1e-5);

    tone->enable = 0;
    EXPECT_EQ(run(centred(sound)).right, scaled(sound, 0.25f));
}

TEST_F(BassTreble, TailOutlivesAChangeOfStepButNotOfRate) {
    tone->setBassStep(12);
    orv_basstreble_init48k(tone);
    run(centred(impulse(5)));
    tone->setBassStep(11);
    EXPECT_GT(peak(run(centred(silence(5))).left), 0.01);
    orv_basstreble_init32k(tone);
    EXPECT_EQ(peak(run(centred(silence(5))).left), 0.0);
}

}  // namespace
}  // namespace orv::test
