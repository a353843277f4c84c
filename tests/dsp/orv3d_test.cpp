#include "orv_orv3d/orv3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

using Init = DspStatus (*)(Orv3dObject*);

const struct {
    Init init;
    int hz;
} kRates[] = {{orv_orv3d_init48k, 48000}, {orv_orv3d_init44k, 44100}, {orv_orv3d_init32k, 32000}};

StereoSignal play(const Orv3dControls& controls, const StereoSignal& input, Init init = orv_orv3d_init48k,
                  int blockFrames = 64) {
    TestHeap heap;
    Orv3dObject* stereo3d = heap.create(orv_orv3d_create);
    static_cast<Orv3dControls&>(*stereo3d) = controls;
    if (init) init(stereo3d);
    return inBlocks(input, blockFrames, [&](StereoIo io, int frames) {
        StereoSignal source{{io.left, io.left + frames}, {io.right, io.right + frames}};
        const StereoIo in = ioOf(source);
        io.left[0] = io.right[0] = NAN;
        orv_orv3d_process(stereo3d, &in, &io, frames, nullptr);
    });
}

TEST(Orv3d, StereoScalesTheSumByTheCentreAndTheDifferenceByTheSpace) {
    const Signal signal = noise(500);
    EXPECT_EQ(play({.centerLevel = 0.25f}, centred(signal)), centred(scaled(signal, 0.5f)));
    EXPECT_EQ(play({.spaceLevel = 0.0f}, leftOnly(signal)), centred(scaled(signal, 0.5f)));
    const Signal side = play({.spaceLevel = 1.0f}, antiphase(signal)).left;
    EXPECT_EQ(play({.inputGain = 0.5f, .outputGain = 4.0f, .spaceLevel = 0.25f}, antiphase(signal)),
              antiphase(scaled(side, 0.5f)));
}

TEST(Orv3d, EverySpatialCurveDipsInTheMiddleAndIsTheSameAtEveryRate) {
    const StereoSignal input = antiphase(impulse(4000));
    for (const int choice : {0, 1, 2, 3}) {
        const Orv3dControls controls{.coefSelect0 = choice % 2, .coefSelect1 = choice / 2};
        const Signal reference = play(controls, input).left;
        EXPECT_GT(gainDbAt(reference, 150.0, 48000), gainDbAt(reference, 2000.0, 48000) + 6.0) << choice;
        for (const auto& rate : kRates) {
            const Signal response = play(controls, input, rate.init).left;
            for (const double hz : {30.0, 150.0, 1000.0, 2000.0}) {
                EXPECT_NEAR(gainDbAt(response, hz, rate.hz), gainDbAt(reference, hz, 48000), 0.5)
                    << choice << " at " << hz << " of " << rate.hz;
            }
        }
    }
}

TEST(Orv3d, SingleSpeakerKeepsTheSumFlatAndThreeBandsOfTheDifference) {
    const Orv3dControls controls{.spaceLevel = 0.5f, .mode = kOrv3dSingleSpeaker};
    for (const auto& rate : kRates) {
        const Signal sum = play(controls, centred(impulse(2000, 0, 0.5f)), rate.init).left;
        for (const double hz : {100.0, 3000.0, 12000.0}) EXPECT_NEAR(gainDbAt(sum, hz, rate.hz), 0.0, 0.01);

        const StereoSignal difference = play(controls, antiphase(impulse(2000)), rate.init);
        EXPECT_EQ(difference.left, difference.right);
        for (const double hz : {3550.0, 5000.0, 7600.0}) {
            EXPECT_GT(gainDbAt(difference.left, hz, rate.hz), 5.0);
        }
        EXPECT_LT(gainDbAt(difference.left, 200.0, rate.hz), -20.0);
    }
    EXPECT_EQ(play({.coefSelect1 = 1, .mode = kOrv3dSingleSpeaker}, music(500)),
              play({.coefSelect1 = 1}, music(500)));
}

TEST(Orv3d, MonoPutsTheChannelsOfACentredSourceInQuadrature) {
    const StereoSignal output = play({.spaceLevel = 0.0f, .mode = kOrv3dMono}, centred(impulse(4000)));
    for (const double hz : {300.0, 1000.0, 4000.0}) {
        const auto ratio = responseAt(output.left, hz, 48000) / responseAt(output.right, hz, 48000);
        EXPECT_LT(std::abs(ratio.real()), 0.01) << hz;
        EXPECT_NEAR(std::abs(ratio), 1.0, 0.25) << hz;
    }
}

TEST(Orv3d, BlockSizeDoesNotMatter) {
    for (const Orv3dMode mode : {kOrv3dMono, kOrv3dSingleSpeaker, kOrv3dStereo}) {
        EXPECT_EQ(play({.mode = mode}, music(1000), orv_orv3d_init48k, 7), play({.mode = mode}, music(1000)));
    }
}

TEST(Orv3d, PassesSoundWhileDisabledUntunedOrInAnUnknownMode) {
    const StereoSignal input = music(200);
    EXPECT_EQ(play({.enable = 0, .bypassGain = 0.5f}, input).left, scaled(input.left, 0.5f));
    EXPECT_EQ(play({}, input, nullptr), input);
    EXPECT_EQ(play({.mode = 3}, input), input);
}

TEST(Orv3d, TheCompensationFollowsAnAcceptedSpaceLevel) {
    Orv3dObject stereo3d;
    EXPECT_EQ(stereo3d.setSpaceLevel(0.5f), kDspOk);
    EXPECT_EQ(stereo3d.setSpaceLevel(1.5f), kDspOutOfRange);
    EXPECT_EQ(stereo3d.spaceLevel, 0.5f);
    EXPECT_FLOAT_EQ(stereo3d.spaceCompensation, 0.7245f);
}

}  // namespace
}  // namespace orv::test
