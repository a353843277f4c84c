#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "orv_common/cascade.h"
#include "orv_common/filters.h"
#include "orv_common/kernels.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

/// Stable sections that all differ; every third one is an identity when `withGaps` is set.
std::vector<float> randomCascade(int sections, std::uint32_t seed, bool withGaps = false) {
    Signal coefs = noise(cascadeFloats(sections), 0.45f, seed);
    for (int k = 0; k < sections; ++k) {
        coefs[kBiquadFloats * k] += 1.0f;
        if (withGaps && k % 3 == 1) setCascadeSection(coefs.data(), k, kIdentityBiquad);
    }
    return coefs;
}

TEST(Kernels, CopyIsSafeForOverlapInEitherDirection) {
    Signal buffer{1, 2, 3, 4, 5};
    orv_common_copy(buffer.data(), buffer.data() + 1, 4);
    EXPECT_EQ(buffer, (Signal{1, 1, 2, 3, 4}));
    orv_common_copy(buffer.data() + 2, buffer.data(), 3);
    orv_common_copy(buffer.data(), buffer.data() + 1, -1);
    EXPECT_EQ(buffer, (Signal{2, 3, 4, 3, 4}));
}

TEST(Kernels, ClipPeakAndEnvelopeCoverLengthsThatDoNotFillTheLanes) {
    Signal samples{0.5f, 1.5f, -1.0f, 0.0f, -0.25f, 1.0f, -3.0f};
    EXPECT_EQ(peakMagnitude(samples.data(), 7), 3.0f);
    EXPECT_EQ(peakMagnitude(samples.data(), 6), 1.5f);
    EXPECT_EQ(countLocalPeaks(samples.data(), 7, 0.1f), 1);
    EXPECT_EQ(countLocalPeaks(samples.data(), 7, 1.5f), 0);

    orv_common_clip(samples.data(), 7);
    EXPECT_EQ(samples, (Signal{0.5f, 1.0f, -1.0f, 0.0f, -0.25f, 1.0f, -1.0f}));

    Signal envelope(7);
    stereoEnvelope(samples.data(), constant(7, -0.3f).data(), 7, envelope.data());
    EXPECT_EQ(envelope, (Signal{0.5f, 1.0f, 1.0f, 0.3f, 0.3f, 1.0f, 1.0f}));
}

TEST(Kernels, DelayIsExactForBlocksShorterAndLongerThanTheLine) {
    const Signal input = noise(1500);
    for (const int length : {0, 1, 40, 600}) {
        for (const int block : {1, 7, 40, 256, 700}) {
            Signal line(length);
            const auto output = inBlocks(centred(input), block, [&](StereoIo io, int frames) {
                delayThrough(io.left, frames, line.data(), length);
            });
            EXPECT_EQ(output.left, delayed(input, length)) << length << " in blocks of " << block;
        }
    }
}

TEST(Cascade, AgreesWithTheDifferenceEquationInDoublePrecision) {
    const auto coefs = randomCascade(3, 5);
    Signal actual = noise(500);
    std::vector<double> x(actual.begin(), actual.end());
    for (int k = 0; k < 3; ++k) {
        const std::vector<double> c(&coefs[kBiquadFloats * k], &coefs[kBiquadFloats * (k + 1)]);
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& sample : x) {
            const double y = c[0] * sample + c[1] * x1 + c[2] * x2 + c[3] * y1 + c[4] * y2;
            x2 = std::exchange(x1, sample);
            y2 = std::exchange(y1, y);
            sample = y;
        }
    }
    BiquadState state[3]{};
    orv_common_iirCascadeRun(actual.data(), 500, coefs.data(), state, 3);
    EXPECT_GT(agreementDb(actual, scaled(Signal(x.begin(), x.end()), coefs.back())), 125.0);
}

TEST(Cascade, StereoKernelGivesThePlainKernelsSamples) {
    const StereoSignal input{noise(300, 1.0f, 1), noise(300, 1.0f, 2)};
    for (int sections = 0; sections <= 27; ++sections) {
        for (const int block : {1, 3, 4, 5, 15, 64, 256}) {
            const auto left = randomCascade(sections, 3, sections > 13);
            const auto right = randomCascade(sections, 4, sections > 20);
            std::vector<BiquadState> states[4];
            for (auto& state : states) state.resize(sections);

            const auto plain = inBlocks(input, block, [&](StereoIo io, int frames) {
                orv_common_iirCascadeRun(io.left, frames, left.data(), states[0].data(), sections);
                orv_common_iirCascadeRun(io.right, frames, right.data(), states[1].data(), sections);
            });
            const auto fast = inBlocks(input, block, [&](StereoIo io, int frames) {
                cascadeRunStereo(io, frames, {left.data(), states[2].data()},
                                 {right.data(), states[3].data()}, sections);
            });
            ASSERT_TRUE(fast == plain) << sections << " sections in blocks of " << block;
        }
    }
}

TEST(Cascade, SectionThatBecameAnIdentityStillPlaysItsTail) {
    const CascadeCoefs<1> identity{1, 0, 0, 0, 0, 1};
    BiquadState left{0.5f, 0.25f}, right{};
    StereoSignal signal = centred(silence(3));
    cascadeRunStereo(ioOf(signal), 3, {identity.data(), &left}, {identity.data(), &right}, 1);
    EXPECT_EQ(signal.left, (Signal{0.5f, 0.25f, 0.0f}));
}

TEST(Cascade, OnlyNewlyActiveSectionsAreCleared) {
    TestHeap heap;
    IirCascade* cascade = heap.create(orv_common_iirCascadeCreate, 6);
    const auto coefs = randomCascade(3, 1);
    ASSERT_EQ(orv_common_iirCascadeSetCoefs(cascade, 6, coefs.data()), kDspOk);
    std::fill_n(cascade->state, 3, BiquadState{1.0f, 1.0f});

    EXPECT_EQ(orv_common_iirCascadeSetCoefs(cascade, 7, nullptr), kDspOutOfRange);
    EXPECT_EQ(orv_common_iirCascadeSetCoefs(cascade, -3, nullptr), kDspOutOfRange);
    EXPECT_EQ(orv_common_iirCascadeSetCoefs(cascade, 2, coefs.data()), kDspOk);
    EXPECT_EQ(cascade->state[2].s1, 1.0f);
    EXPECT_EQ(orv_common_iirCascadeSetCoefs(cascade, 5, coefs.data()), kDspOk);
    EXPECT_EQ(cascade->state[0].s1, 1.0f);
    EXPECT_EQ(cascade->state[1].s1, 0.0f);
    EXPECT_EQ(cascade->state[2].s2, 0.0f);
}

TEST(Cascade, OrderMinusOneLeavesOnlyTheGainAndLowerOrdersChangeNothing) {
    const auto section = randomCascade(1, 2);
    const float halfGain[] = {0.5f};
    const Signal input = noise(64);
    const struct {
        int order;
        DspStatus status;
    } cases[] = {{-2, kDspOutOfRange}, {-1, kDspOk}, {0, kDspOk}};
    for (const auto& [order, status] : cases) {
        TestHeap heap;
        IirCascade* cascade = heap.create(orv_common_iirCascadeCreate, 2);
        ASSERT_EQ(orv_common_iirCascadeSetCoefs(cascade, 2, section.data()), kDspOk);
        EXPECT_EQ(orv_common_iirCascadeSetCoefs(cascade, order, halfGain), status) << order;

        Signal heard = input, expected = input;
        runIfEnabled(*cascade, heard.data(), 64);
        if (status == kDspOk) {
            for (float& sample : expected) sample *= 0.5f;
        } else {
            BiquadState fresh{};
            orv_common_iirCascadeRun(expected.data(), 64, section.data(), &fresh, 1);
        }
        EXPECT_EQ(heard, expected) << order;
    }
}

TEST(Filters, TinyStatesAreFlushedAfterTheBlock) {
    const FirstOrderCoefs hold{0.0f, 0.0f, 1.0f};
    for (const auto& [before, after] : {std::pair{1e-16f, 0.0f}, {-1e-16f, 0.0f}, {1e-14f, 1e-14f}}) {
        float sample = 0.0f;
        float state = before;
        orv_common_firstOrderRun(&sample, 1, &hold, &state);
        EXPECT_EQ(sample, before);
        EXPECT_EQ(state, after);
    }
}

TEST(Filters, BothFirstOrderFormsAndTheLevelFiltersShareOneResponse) {
    const FirstOrderCoefs firstOrder{0.5f, 0.25f, 0.5f};
    const BiquadCoefs biquad{0.5f, 0.25f, 0.0f, 0.5f, 0.0f};
    const Signal expected{0.5f, 0.5f, 0.25f, 0.125f};
    TestHeap heap;

    Signal direct = impulse(4);
    DirectFormState state{};
    orv_common_biquadRunDf1(direct.data(), 1, &firstOrder, &state);
    orv_common_biquadRunDf1(direct.data() + 1, 3, &firstOrder, &state);
    EXPECT_EQ(direct, expected);

    Signal levelled = impulse(4);
    LevelFilter* level = heap.create(orv_common_levelFilterCreate);
    level->tune(firstOrder);
    orv_common_levelFilterProcess(level, levelled.data(), 4);
    EXPECT_EQ(levelled, scaled(expected, level->level));

    levelled = impulse(4);
    BiquadLevelFilter* biquadLevel = heap.create(orv_common_biquadLevelCreate);
    biquadLevel->tune(biquad);
    orv_common_biquadLevelProcess(biquadLevel, levelled.data(), 4);
    EXPECT_EQ(levelled, scaled(expected, 4.0f * biquadLevel->level));
}

TEST(Filters, FirPlaysItsTapsAcrossBlocksOfAnyLength) {
    const Signal tapsAndGain{1, 2, 3, 4, 5, 6, 0.5f};
    for (const int block : {1, 2, 5, 16}) {
        Signal history(5);
        const auto output = inBlocks(leftOnly(impulse(10, 3)), block, [&](StereoIo io, int frames) {
            orv_common_firRun(io.left, frames, tapsAndGain.data(), 6, io.right, history.data());
        });
        EXPECT_EQ(output.right, (Signal{0, 0, 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 0})) << "blocks of " << block;
    }
}

TEST(Filters, PhaseNetworkLeavesTheChannelsAtFullLevelAndInQuadrature) {
    float state[kPhaseNetworkStates]{};
    const auto response = inBlocks(centred(impulse(8192)), 256, [&](StereoIo io, int frames) {
        orv_common_phaseNetworkRun(&io, &io, state, frames);
    });
    for (const double hz : {200.0, 1000.0, 5000.0}) {
        const auto left = responseAt(response.left, hz, 48000);
        const auto right = responseAt(response.right, hz, 48000);
        EXPECT_NEAR(std::abs(left), 1.0, 1e-3);
        EXPECT_NEAR(std::abs(right), 1.0, 1e-3);
        EXPECT_NEAR(std::abs(std::arg(left / right)), std::numbers::pi / 2, 0.25) << hz << " Hz";
    }
}

TEST(DspMemory, LaysSubObjectsOutInAWorkspaceOneAfterAnother) {
    alignas(8) std::byte workspace[512];
    DspMemory memory(workspace + 1, nullptr, nullptr);
    const auto* first = memory.make<char>(3);
    const auto* filter = memory.create(orv_common_levelFilterCreate);
    const auto* last = memory.make<char>();
    EXPECT_EQ(memory.status(), kDspOk);
    EXPECT_EQ(static_cast<const void*>(first), workspace + 8);
    EXPECT_EQ(static_cast<const void*>(filter), workspace + 16);
    EXPECT_EQ(static_cast<const void*>(last), alignUp(workspace + 16 + sizeof(LevelFilter)));
}

TEST(DspMemory, KeepsTheFirstFailure) {
    TestHeap heap(1);
    DspMemory memory(nullptr, TestHeap::allocate, &heap);
    const volatile std::size_t tooMany = UINT32_MAX / sizeof(float);
    EXPECT_EQ(memory.make<float>(tooMany), nullptr);
    EXPECT_NE(memory.make<float>(), nullptr);
    EXPECT_EQ(memory.create(orv_common_iirCascadeCreate, 0), nullptr);
    EXPECT_EQ(memory.create(orv_common_iirCascadeCreate, 2), nullptr);
    EXPECT_EQ(memory.status(), kDspNoMemory);
}

}  // namespace
}  // namespace orv::test
