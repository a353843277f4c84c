#include "orv_aeq/aeq.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr AeqSizes kSizes{4, 8};

struct Aeq : testing::Test {
    AeqChannel* create() { return heap.create(orv_aeq_create, &kSizes); }

    static DspStatus install(AeqChannel* channel, const AeqFilterDesc& filters) {
        return orv_aeq_setFilters(channel, &filters);
    }

    static Signal run(AeqChannel* channel, const Signal& input) {
        return inBlocks(leftOnly(input), 5,
                        [&](StereoIo io, int frames) { orv_aeq_process(channel, io.left, io.right, frames); })
            .right;
    }

    TestHeap heap;
    const Signal sound = noise(200);
    Signal delayByTwo{0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 2.0f};
    Signal resonant{0.9f, -0.3f, 0.2f, 1.2f, -0.7f, 1.1f, 0.4f, -0.1f, -0.5f, -0.2f, 1.5f};
    Signal delayByFour{0, 0, 0, 0, 1, 0, 0, 0, 0, 4.0f};
};

TEST_F(Aeq, CreationReportsTheFirstFailure) {
    const struct {
        int blocks;
        AeqSizes sizes;
        DspStatus status;
    } cases[] = {{1, {0, 8}, kDspNoMemory},
                 {2, {4, 8}, kDspNoMemory},
                 {2, {0, 8}, kDspOutOfRange},
                 {3, {4, -1}, kDspOutOfRange},
                 {3, {1, 0}, kDspOk}};
    for (const auto& each : cases) {
        TestHeap limited(each.blocks);
        AeqChannel* channel = create();
        EXPECT_EQ(orv_aeq_create(&channel, nullptr, TestHeap::allocate, &limited, &each.sizes), each.status);
        EXPECT_EQ(channel != nullptr, each.status == kDspOk);
    }
}

TEST_F(Aeq, FiltersAndGainsActInSeriesAndBypassLeavesOnlyItsGain) {
    AeqChannel* channel = create();
    EXPECT_EQ(run(channel, sound), sound);
    ASSERT_EQ(install(channel, kIdentityAeqFilters), kDspOk);
    EXPECT_EQ(run(channel, sound), sound);

    ASSERT_EQ(install(channel, {3, 8, delayByTwo.data(), delayByFour.data()}), kDspOk);
    channel->inputGain = 0.5f;
    channel->outputGain = 8.0f;
    channel->bypassGain = 0.25f;
    EXPECT_EQ(run(channel, sound), scaled(delayed(sound, 6), 32.0f));
    channel->enable = 0;
    EXPECT_EQ(run(channel, sound), scaled(sound, 0.25f));
}

TEST_F(Aeq, HistorySurvivesRefusalsAndReinstallsButNotANewLength) {
    AeqChannel* channel = create();
    const AeqFilterDesc filters{4, 8, delayByTwo.data(), delayByFour.data()};
    install(channel, filters);
    run(channel, impulse(3));
    for (const auto& [iirOrder, firOrder] : {std::pair{5, 0}, {4, 9}, {4, -1}}) {
        EXPECT_EQ(install(channel, {iirOrder, firOrder, nullptr, nullptr}), kDspOutOfRange);
    }
    install(channel, filters);
    EXPECT_EQ(run(channel, silence(5)), impulse(5, 3, 8.0f));

    run(channel, impulse(3));
    EXPECT_EQ(install(channel, {0, 0, nullptr, nullptr}), kDspOutOfRange);
    install(channel, filters);
    EXPECT_EQ(run(channel, silence(5)), silence(5));
}

TEST_F(Aeq, ScrambledBlocksAreRestoredOnceAndInPlace) {
    const Signal taps = joined(noise(9), {0.5f});
    Signal iir(resonant.size()), fir(taps.size());
    orv_aeq_unscrambleIirCoefs(resonant.data(), 4, iir.data());
    orv_aeq_unscrambleFirCoefs(taps.data(), 8, fir.data());
    EXPECT_NE(std::memcmp(iir.data(), resonant.data(), 10 * sizeof(float)), 0);
    EXPECT_NE(std::memcmp(fir.data(), taps.data(), 9 * sizeof(float)), 0);

    for (int installs = 0; installs < 2; ++installs) {
        ASSERT_EQ(install(create(), {4, 8, iir.data(), fir.data()}), kDspOk);
        EXPECT_EQ(iir, resonant);
        EXPECT_EQ(fir, taps);
    }
}

TEST_F(Aeq, StereoFormGivesTheSamplesOfEachChannelAlone) {
    Signal scratch(66);
    for (const int enabled : {0, 1, 2}) {
        const auto make = [&](int side) {
            AeqChannel* channel = create();
            install(channel, {4, 8 * side, (side ? delayByTwo : resonant).data(), delayByFour.data()});
            channel->enable = side < enabled;
            channel->inputGain = side ? 0.3f : 0.9f;
            channel->outputGain = 0.7f;
            channel->bypassGain = 0.6f;
            return channel;
        };
        AeqChannel* left = make(0);
        AeqChannel* right = make(1);
        const auto output = inBlocks(centred(sound), 64, [&](StereoIo io, int frames) {
            aeqProcessStereo(left, right, &io, frames, scratch.data());
        });
        EXPECT_EQ(output.left, run(make(0), sound));
        EXPECT_EQ(output.right, run(make(1), sound));
    }
}

}  // namespace
}  // namespace orv::test
