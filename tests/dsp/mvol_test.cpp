/*
 * Checks the volume stage by feeding it constant 1.0 samples, so that each output sample is itself
 * the gain that was applied. Tests set fields of the volume object directly and call gains(),
 * which processes one block of four frames. The object lives for a whole test, so a fade begun in
 * one gains() call carries on into the next.
 */
#include "orv_mvol/mvol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

struct Mvol : testing::Test {
    Mvol() {
        volume->volumeStep = 100;
        volume->sounding = 1;
    }

    /// The gains of the next four frames.
    StereoSignal gains() {
        return inBlocks(centred(constant(4, 1.0f)), 4,
                        [&](StereoIo io, int frames) { orv_mvol_process(volume, &io, frames); });
    }

    TestHeap heap;
    MvolObject* volume = heap.create(orv_mvol_create);
};

TEST_F(Mvol, TaperRisesSmoothlyFromSilenceToUnity) {
    std::vector<double> taper;
    for (volume->volumeStep = 0; volume->volumeStep <= 100; ++volume->volumeStep) {
        taper.push_back(static_cast<double>(gains().left[0]));
    }
    EXPECT_EQ(taper[0], 0.0);
    EXPECT_EQ(taper[100], 1.0);
    for (const auto& [step, db] : {std::pair{20, -38.0}, {40, -20.0}, {60, -12.0}, {80, -6.0}}) {
        EXPECT_NEAR(toDb(taper[step]), db, 0.01);
    }
    // Starts at 3 because taper[0] is exactly 0, and step 2 would divide by it.
    for (int step = 3; step <= 100; ++step) {
        EXPECT_NEAR(toDb(taper[step] / taper[step - 1]), toDb(taper[step - 1] / taper[step - 2]), 0.25)
            << step;
    }
}

TEST_F(Mvol, MakeUpGainIsAppliedUpToUnityAndReportedBeyond) {
    const struct {
        int headroomMode, step;
        // At step 90 the taper gives 0.708353. With an input gain of 2 the product is 1.416706, so
        // mode 1 holds the gain at 1 and reports 1.416706 as boost, while mode 0 ignores the input
        // gain.
        float inputGain, gain, boost;
    } cases[] = {{0, 90, 2.0f, 0.708353f, 1.0f},
                 {1, 90, 2.0f, 1.0f, 1.416706f},
                 {1, 80, 1.9f, 0.952804f, 1.0f},
                 {1, 100, 1.0f, 1.0f, 1.0f}};
    for (const auto& each : cases) {
        volume->headroomMode = each.headroomMode;
        volume->volumeStep = each.step;
        volume->inputGain = each.inputGain;
        EXPECT_NEAR(gains().right[0], each.gain, 1e-6);
        EXPECT_NEAR(volume->boost, each.boost, 1e-6);
        EXPECT_EQ(volume->boostActive, each.boost > 1.0f);
    }
}

TEST_F(Mvol, BalanceTurnsTheFarChannelDownAlongACosine) {
    for (int offset = -10; offset <= 10; ++offset) {
        volume->balance = 10 + offset;
        const double far = std::cos(offset * std::numbers::pi / 20);
        EXPECT_NEAR(gains().left[0], offset > 0 ? far : 1.0, 1e-4);
        EXPECT_NEAR(gains().right[0], offset < 0 ? far : 1.0, 1e-4);
    }
}

TEST_F(Mvol, MuteFadesOutAndInOverOneBlockUnlessDisabled) {
    volume->balance = 20;
    volume->mute = 1;
    // No block ran before, so the fade starts from 1 in both channels although balance already
    // stands at 20. That balance shows only in the fade back in, where the left stays at 0.
    EXPECT_TRUE(gains() == centred({1.0f, 0.75f, 0.5f, 0.25f}));
    EXPECT_TRUE(gains() == centred(silence(4)));
    volume->mute = 0;
    EXPECT_TRUE(gains() == rightOnly({0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_TRUE(gains() == rightOnly(constant(4, 1.0f)));

    volume->mute = 1;
    volume->enable = 0;
    volume->bypassGain = 0.5f;
    EXPECT_TRUE(gains() == centred(constant(4, 0.5f)));
}

}  // namespace
}  // namespace orv::test
