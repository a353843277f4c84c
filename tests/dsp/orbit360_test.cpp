#include "orv_orbit360/orbit360.h"

#include <cmath>

#include "surround_rig.h"

namespace orv::test {
namespace {

constexpr int kFrames = 4096;

struct Orbit360Rig {
    explicit Orbit360Rig(int sampleRate = 48000) { init(sampleRate); }

    void init(int sampleRate) const {
        initAt(sampleRate, filter, {orv_orbit360_init48k, orv_orbit360_init44k, orv_orbit360_init32k});
    }

    [[nodiscard]] StereoSignal run(SurroundSignal in, int block = 256) const {
        int at = 0;
        return inBlocks(centred(Signal(in.left.size())), block, [&](StereoIo ears, int frames) {
            const SurroundIo channels = in.ioAt(at);
            EXPECT_EQ(orv_orbit360_process(filter, &channels, &ears, frames, Scratch(4 * frames).data()),
                      kDspOk);
            at += frames;
        });
    }

    TestHeap heap;
    Orbit360Object* filter = heap.create(orv_orbit360_create);
};

StereoSignal responseTo(Signal SurroundSignal::*channel, int sampleRate) {
    SurroundSignal in(kFrames);
    in.*channel = impulse(kFrames);
    return Orbit360Rig(sampleRate).run(in);
}

SurroundSignal noiseOnAllChannels() {
    SurroundSignal in(500);
    std::uint32_t seed = 0;
    for (Signal* channel :
         {&in.left, &in.right, &in.centre, &in.lowFrequency, &in.leftSurround, &in.rightSurround}) {
        *channel = noise(500, 1.0f, ++seed);
    }
    return in;
}

TEST(Orbit360, EachChannelReachesTheEarsByItsOwnPaths) {
    for (const int rate : kSurroundRates) {
        SCOPED_TRACE(rate);
        const Signal farEar = impulse(kFrames, static_cast<int>(std::lround(0.54e-3 * rate)), 0.5f);
        const Signal front = responseTo(&SurroundSignal::left, rate).left;
        const Signal behind = responseTo(&SurroundSignal::leftSurround, rate).left;
        EXPECT_TRUE(responseTo(&SurroundSignal::left, rate) == (StereoSignal{front, farEar}));
        EXPECT_TRUE(responseTo(&SurroundSignal::right, rate) == (StereoSignal{farEar, front}));
        EXPECT_TRUE(responseTo(&SurroundSignal::leftSurround, rate) == (StereoSignal{behind, farEar}));
        EXPECT_TRUE(responseTo(&SurroundSignal::rightSurround, rate) == (StereoSignal{farEar, behind}));
        EXPECT_TRUE(responseTo(&SurroundSignal::centre, rate) == centred(front));
        EXPECT_TRUE(responseTo(&SurroundSignal::lowFrequency, rate) == centred(impulse(kFrames, 0, 0.71f)));

        EXPECT_NEAR(gainDbAt(front, 20, rate), -4.0, 0.1);
        EXPECT_LT(gainDbAt(front, 1149, rate), -15.0);
        EXPECT_NEAR(gainDbAt(front, 3900, rate), toDb(0.705 + 0.63), 0.1);
        EXPECT_NEAR(gainDbAt(behind, 20, rate), -2.0, 0.1);
        EXPECT_NEAR(gainDbAt(behind, 2650, rate), toDb(0.445 + 0.79), 0.1);
        EXPECT_LT(gainDbAt(behind, rate == 32000 ? 15400 : 14500, rate), -20.0);
    }
}

TEST(Orbit360, AnyBlockSplitGivesTheSameSamplesAndAnInitForgetsThePast) {
    const Orbit360Rig rig;
    const StereoSignal whole = rig.run(noiseOnAllChannels(), 500);
    for (const int block : {1, 8, 26, 27}) {
        rig.init(48000);
        EXPECT_TRUE(rig.run(noiseOnAllChannels(), block) == whole) << block;
    }
}

TEST(Orbit360, InputGainActsOnTheFrontPairOnlyAndBypassPassesNothingElse) {
    SurroundSignal in = noiseOnAllChannels();
    const Orbit360Rig rig;
    rig.filter->enable = 0;
    EXPECT_TRUE(rig.run(in) == (StereoSignal{scaled(in.left, 0.71f), scaled(in.right, 0.71f)}));

    rig.filter->enable = 1;
    rig.filter->inputGain = 0.0f;
    rig.filter->outputGain = 2.0f;
    const StereoSignal muted = rig.run(in);
    in.left = in.right = silence(500);
    EXPECT_EQ(muted.right, scaled(Orbit360Rig().run(in).right, 2.0f));
}

TEST(Orbit360, IsCreatedSoundlyAndRefusesToRunWithoutARate) {
    expectSoundCreation(orv_orbit360_create);
    TestHeap heap;
    const SurroundIo in{};
    const StereoIo out{};
    EXPECT_EQ(orv_orbit360_process(heap.create(orv_orbit360_create), &in, &out, 8, nullptr), kDspUnsupported);
}

}  // namespace
}  // namespace orv::test
