#include "orv_zaphdx/zaphdx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "orv_common/treble_lift.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

using Init = DspStatus (*)(ZaphdxObject*, const ZaphdxRateData*);

constexpr int kRate = 48000;
constexpr int kResponseFrames = 150 * kZaphdxBlockFrames;

StereoSignal play(ZaphdxObject* zap, const StereoSignal& input) {
    Signal scratch = constant(kZaphdxScratchFloats, NAN);
    return inBlocks(input, kZaphdxBlockFrames,
                    [&](StereoIo io, int) { orv_zaphdx_process(zap, &io, scratch.data()); });
}

class Zaphdx : public testing::Test {
protected:
    ZaphdxObject* created() { return heap.create(orv_zaphdx_create, nullptr); }

    /// Nothing but the crossover.
    ZaphdxObject* bare(Init init = orv_zaphdx_init48k) {
        ZaphdxObject* zap = created();
        init(zap, nullptr);
        zap->inputGain = 1.0f;
        zap->mode = kZaphdxNoWidening;
        zap->apexEnable = zap->sheenEnable = zap->bass->enable = 0;
        zap->outputFilterLeft->enable = zap->outputFilterRight->enable = 0;
        return zap;
    }

    static Signal responseOf(ZaphdxObject* zap) {
        return play(zap, rightOnly(impulse(kResponseFrames))).right;
    }

    TestHeap heap;
};

TEST_F(Zaphdx, EachChannelsTrebleTakesItsOwnFilters) {
    const auto lifted = [&](bool leftAt32k, bool rightAt32k) {
        ZaphdxObject* zap = bare();
        zap->apexEnable = zap->sheenEnable = 1;
        for (const auto& [apex, sheen, at32k] : {std::tuple{zap->apexLeft, zap->sheenLeft, leftAt32k},
                                                 {zap->apexRight, zap->sheenRight, rightAt32k}}) {
            if (!at32k) continue;
            apex->coefs = &kTrebleLift32k.presence;
            sheen->coefs = &kTrebleLift32k.sheen;
        }
        return play(zap, music(8 * kZaphdxBlockFrames));
    };
    const StereoSignal right32k = lifted(false, true);
    EXPECT_EQ(right32k.left, lifted(false, false).left);
    EXPECT_EQ(right32k.right, lifted(true, true).right);
    EXPECT_NE(right32k.right, lifted(false, false).right);
}

TEST_F(Zaphdx, TheBandsSumFlatAboveTheOutputHighPassAtEveryRate) {
    for (const auto& [init, rate] : {std::pair<Init, int>{orv_zaphdx_init48k, 48000},
                                     {orv_zaphdx_init44k, 44100},
                                     {orv_zaphdx_init32k, 32000}}) {
        ZaphdxObject* zap = bare(init);
        zap->outputFilterRight->enable = 1;
        const Signal response = responseOf(zap);
        EXPECT_NEAR(gainDbAt(response, 100.0, rate), -36.1, 0.2) << rate;
        EXPECT_NEAR(gainDbAt(response, 200.0, rate), -3.0, 0.1) << rate;
        for (const double hz : {400.0, 650.0, 1000.0, 8000.0}) {
            EXPECT_NEAR(gainDbAt(response, hz, rate), 0.0, 1.5) << hz << " of " << rate;
        }
    }
}

TEST_F(Zaphdx, OnlyTheHighBandIsWidened) {
    for (const ZaphdxMode mode : {kZaphdxNoWidening, kZaphdxOrv3d, kZaphdxSpanna}) {
        ZaphdxObject* zap = bare();
        zap->mode = mode;
        const Signal crossed = play(zap, leftOnly(impulse(kResponseFrames))).right;
        EXPECT_LT(amplitudeAt(crossed, 80.0, kRate), 1e-6) << mode;
        EXPECT_EQ(std::abs(responseAt(crossed, 4000.0, kRate)) > 0.1, mode != kZaphdxNoWidening) << mode;
    }
}

TEST_F(Zaphdx, ApexAndSheenAddTrebleInProportionToTheirLevels) {
    const auto trebleGain = [&](int apex, int sheen) {
        ZaphdxObject* zap = bare();
        zap->apexEnable = apex;
        zap->sheenEnable = sheen;
        EXPECT_EQ(orv_zaphdx_setApexLevel(zap, 0.5f), kDspOk);
        EXPECT_EQ(orv_zaphdx_setApexLevel(zap, 1.5f), kDspOutOfRange);
        const Signal response = responseOf(zap);
        EXPECT_NEAR(gainDbAt(response, 100.0, kRate), 0.0, 0.1);
        return std::abs(responseAt(response, 20000.0, kRate));
    };
    EXPECT_NEAR(trebleGain(1, 0), 2.0, 0.01);
    EXPECT_NEAR(trebleGain(0, 1), 1.4, 0.01);
    EXPECT_NEAR(trebleGain(1, 1), 2.4, 0.01);
}

TEST_F(Zaphdx, BothChannelsGetTheEnhancementInEveryBassRouting) {
    const StereoSignal input = centred(sine(kResponseFrames, 150.0, kRate, 0.1));
    for (const int crossover : {0, 1}) {
        for (const LrhdMode mode : {kLrhdMono, kLrhdStereo}) {
            ZaphdxObject* zap = bare();
            zap->setCrossover(crossover);
            zap->bass->enable = 1;
            zap->bass->setMode(mode);
            const StereoSignal output = play(zap, input);
            EXPECT_GT(toDb(rms(secondHalf(output.left)) / rms(input.left)), 3.0);
            EXPECT_EQ(output.right, output.left) << crossover << ", " << mode;
        }
    }
}

TEST_F(Zaphdx, PassesSoundWhileUntunedDisabledOrEmpty) {
    const StereoSignal input = music(128);
    ZaphdxObject* zap = created();
    EXPECT_EQ(play(zap, input), input);

    zap = bare();
    zap->setCrossover(0);
    EXPECT_EQ(play(zap, input), input);
    zap->enable = 0;
    zap->bypassGain = 0.5f;
    EXPECT_EQ(play(zap, input).left, scaled(input.left, 0.5f));
}

TEST_F(Zaphdx, RunsTheCallersCascadesAndRefusesAnOutputOrderOutOfRange) {
    const CascadeCoefs<2> muting{};
    const CascadeCoefs<2> halving{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f};
    const StereoSignal input = music(128);
    for (const int order : {0, 7}) {
        ZaphdxObject* zap = created();
        const ZaphdxRateData data{muting.data(), halving.data(), order, halving.data()};
        EXPECT_EQ(orv_zaphdx_init48k(zap, &data), kDspOutOfRange);
        EXPECT_EQ(play(zap, input), input);
    }
    ZaphdxObject* zap = bare();
    zap->outputFilterLeft->enable = 1;
    const ZaphdxRateData data{muting.data(), halving.data(), 4, halving.data()};
    ASSERT_EQ(orv_zaphdx_init44k(zap, &data), kDspOk);
    EXPECT_EQ(play(zap, input), (StereoSignal{scaled(input.left, 0.25f), scaled(input.right, 0.5f)}));
}

TEST_F(Zaphdx, CreationFailsCleanlyAtEveryBlock) {
    ZaphdxObject* const whole = created();
    for (int blocks = 0; blocks < heap.blockCount(); ++blocks) {
        TestHeap small(blocks);
        ZaphdxObject* zap = whole;
        EXPECT_EQ(orv_zaphdx_create(&zap, nullptr, TestHeap::allocate, &small, nullptr), kDspNoMemory);
        EXPECT_EQ(zap, nullptr);
    }
    ZaphdxObject* zap = nullptr;
    const ZaphdxConfig noOrder{0};
    EXPECT_EQ(orv_zaphdx_create(&zap, nullptr, TestHeap::allocate, &heap, &noOrder), kDspOutOfRange);
}

TEST_F(Zaphdx, SoundsTheSameInAWorkspaceAndAfterReturningToTheDefaults) {
    std::vector<std::byte> workspace(4096, std::byte{0xa5});
    ZaphdxObject* placed = nullptr;
    ASSERT_EQ(orv_zaphdx_create(&placed, workspace.data() + 1, nullptr, nullptr, nullptr), kDspOk);
    orv_zaphdx_init48k(placed, nullptr);

    ZaphdxObject* restored = bare();
    restored->setCrossover(0);
    EXPECT_EQ(orv_zaphdx_setLrhdSpeakerSizes(restored, kLrhdSize400Hz, kLrhdSize40Hz), kDspOk);
    EXPECT_EQ(orv_zaphdx_setLrhdBassClarity(restored, 1.0f), kDspOk);
    EXPECT_EQ(orv_zaphdx_setSpannaSeparation(restored, 1.0f), kDspOk);
    orv_zaphdx_setDefaults(restored);
    EXPECT_EQ(play(restored, music(1280)), play(placed, music(1280)));
}

}  // namespace
}  // namespace orv::test
