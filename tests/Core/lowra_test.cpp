/*
 * Plays music, tones and noise through the Lowra process and checks its controls, its sound, its
 * recovery from extremes and the handing over of its state. Most tests build a fresh Hosted with a
 * rate and settings, play whole blocks through it and compare the result with a second instance
 * that differs in one respect. The design of the custom size is also driven directly through
 * LrhdxDspHolder, and the state buffer and control activity through ORVLRHDXUtility.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "lowra/ORVLRHDXUtility.h"
#include "orv_design/stability.h"
#include "support/dsp_rig.h"
#include "support/hosted.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr const char* kLowra = "ORV Lowra HDX";
constexpr int kRate = 48000;
constexpr int kBlock = 256;
constexpr int kRates[]{32000, 44100, 48000};

// The custom frequency and ratio are heard only at this size, so tests of either have to apply it
// as well.
const Setting kCustomSize{"LRHDX-Speaker Size", "LRHDX-Custom"};

// The length is a whole number of blocks, as the process refuses others. The default is 40 * 256 =
// 10240 frames, about 0.2 seconds at 48 kHz.
StereoSignal clip(int blocks = 40) { return music(blocks * kBlock); }

TEST(Lowra, DescribesItselfAndStartsAtTheChainsOwnValues) {
    const Hosted lowra(kLowra);
    EXPECT_STREQ(lowra->GetName(), kLowra);
    EXPECT_EQ(lowra->GetTechVersion(), 0x02000700u);
    EXPECT_EQ(lowra->GetLibVersion(), 0x02000200u);
    EXPECT_EQ(lowra->GetBlockSize(), kBlock);

    std::string listing;
    for (const HostControlDescriptor& c : lowra.controls()) {
        // Each line holds the key, the range, the described default in brackets and the value
        // actually in force. The last two may differ: the bypass gain describes 0 but starts at
        // -30.
        const std::string start = c.itemKeys ? *lowra.item(c.key) : std::to_string(*lowra.number(c.key));
        listing += std::string(c.key) + " " + std::to_string(c.min) + ".." + std::to_string(c.max) + " (" +
                   std::to_string(c.defaultValue) + ") " + start + "\n";
    }
    EXPECT_EQ(listing,
              "LRHDX-Process Enable 0..1 (0) 1\n"
              "LRHDX-Input Gain -400..0 (-60) -60\n"
              "LRHDX-Bypass Gain -400..0 (0) -30\n"
              "LRHDX-Mode 0..1 (1) LRHDX-Stereo\n"
              "LRHDX-Speaker Size 0..1 (3) LRHDX-120Hz\n"
              "LRHDX-High Pass Order 1..8 (4) 4\n"
              "LRHDX-Dynamics Level 0..100 (30) 30\n"
              "LRHDX-Bass Level 0..100 (33) 33\n"
              "LRHDX-Custom Freq 40..600 (100) 100\n"
              "LRHDX-High Pass Ratio 0..100 (80) 50\n"
              "LRHDX-Temporal Gain 0..100 (33) 33\n"
              "LRHDX-Extended Bass Level 0..100 (50) 80\n");
}

TEST(Lowra, EveryValueReadsBackAsSet) {
    Hosted lowra(kLowra, kRate);
    int numbers = 0;
    for (const HostControlDescriptor& control : lowra.controls()) {
        // A control without items gives an empty span, so this loop does nothing for the numeric
        // ones.
        for (const char* item : std::span(control.itemKeys, control.itemCount)) {
            lowra.apply({{control.key, item}});
            EXPECT_EQ(lowra.item(control.key), item);
        }
        if (control.kind == ControlKindEnum) continue;
        for (int value = control.min; value <= control.max; ++value, ++numbers) {
            lowra.apply({{control.key, value}});
            EXPECT_EQ(lowra.number(control.key), value) << control.key;
        }
    }
    // The percent and fraction values, then those of the three integer controls.
    EXPECT_EQ(numbers, 1307 + 2 + 8 + 561);
}

TEST(Lowra, ValuesOutOfRangeSucceedAndAreIgnoredOrStored) {
    // A refused value leaves the starting one in place, so an input gain of 30 reads -60, while
    // the bypass gain keeps -900 as written. In both cases the call itself succeeds.
    const struct {
        const char* key;
        int written, read;
    } cases[]{
        {"LRHDX-Process Enable", -7, 1},   {"LRHDX-Input Gain", 30, -60},   {"LRHDX-Bypass Gain", -900, -900},
        {"LRHDX-High Pass Order", 0, 4},   {"LRHDX-High Pass Order", 9, 4}, {"LRHDX-Dynamics Level", 101, 30},
        {"LRHDX-Bass Level", -1, 33},      {"LRHDX-Bass Level", 101, 33},   {"LRHDX-Custom Freq", -5, -5},
        {"LRHDX-Temporal Gain", 250, 250},
    };
    for (const auto& [key, written, read] : cases) {
        Hosted lowra(kLowra, kRate, {{key, written}});
        EXPECT_EQ(lowra.number(key), read) << key;
    }
}

TEST(Lowra, EveryControlReachesTheSoundAndOutlastsInit) {
    // The changes add up, so their order matters. The custom size must come before its frequency
    // and ratio, and processing is switched off only near the end, just before the bypass gain
    // that needs it.
    const std::vector<Setting> changes{
        {"LRHDX-Input Gain", -120},
        {"LRHDX-Mode", "LRHDX-Mono"},
        {"LRHDX-Speaker Size", "LRHDX-300Hz"},
        {"LRHDX-High Pass Order", 7},
        {"LRHDX-Dynamics Level", 90},
        {"LRHDX-Bass Level", 70},
        kCustomSize,
        {"LRHDX-Custom Freq", 333},
        {"LRHDX-High Pass Ratio", 90},
        {"LRHDX-Temporal Gain", 0},
        {"LRHDX-Extended Bass Level", 10},
        {"LRHDX-Process Enable", 0},
        {"LRHDX-Bypass Gain", -200},
    };
    const StereoSignal input = clip();
    StereoSignal before = Hosted(kLowra, kRate).play(input);
    std::vector<Setting> settings;
    for (const Setting& change : changes) {
        settings.push_back(change);
        const StereoSignal after = Hosted(kLowra, kRate, settings).play(input);
        EXPECT_NE(after, before) << change.key;

        // An instance that has already played at another rate must match a fresh one sample for
        // sample after Init. That takes both clearing its signal history and keeping its settings.
        Hosted reused(kLowra, 32000, settings);
        reused.play(input);
        ASSERT_TRUE(reused->Init(2, kRate));
        EXPECT_EQ(reused.play(input), after) << change.key;
        before = after;
    }
}

TEST(Lowra, ACustomSizeSoundsLikeThePresetOfItsFrequencyAtEveryRate) {
    for (const int rate : kRates) {
        const StereoSignal input = clip();
        Hosted preset(kLowra, rate, {{"LRHDX-Speaker Size", "LRHDX-400Hz"}});
        Hosted custom(kLowra, rate, {kCustomSize, {"LRHDX-Custom Freq", 400}});
        // The two need only agree closely, not bit for bit.
        EXPECT_GT(agreementDb(custom.play(input).left, preset.play(input).left), 60.0) << rate;
    }
}

TEST(Lowra, PassesBlocksThroughAtAnUnlistedRateAndRefusesOtherLengths) {
    const StereoSignal input = clip(4);
    for (const int rate : {22050, 0, -1, INT_MAX}) {
        // The output equals the input exactly, so at these rates even the gains are left out.
        EXPECT_EQ(Hosted(kLowra, rate, {kCustomSize}).play(input), input) << rate;
    }
    EXPECT_THROW(Hosted(kLowra, kRate).play(input, 128), std::runtime_error);
}

/// After `disturb`, the output is finite throughout and back near its usual level within three seconds.
template <class Disturb>
void expectRecovery(int rate, const std::vector<Setting>& settings, Disturb disturb) {
    // Sized for the highest rate: 3 * 48000 / 256 gives 562 whole blocks. At 32000 only the first
    // 375 are used. A rate above kRate would make the slice below run past the end.
    static const StereoSignal input = clip(3 * kRate / kBlock);
    const auto threeSeconds = [&](const Signal& s) {
        return Signal(s.begin(), s.begin() + 3 * rate / kBlock * kBlock);
    };
    const StereoSignal after{threeSeconds(input.left), threeSeconds(input.right)};

    Hosted lowra(kLowra, rate, settings);
    // A short run first, so that the disturbance meets a chain already in motion.
    lowra.play(clip(4));
    EXPECT_TRUE(allFinite(disturb(lowra).left));
    const Signal output = lowra.play(after).left;
    EXPECT_TRUE(allFinite(output));
    // Only the last half second is judged for level, which leaves the chain the time before it to
    // settle. The lower bound catches an output that stays muted, the upper one a gain that stays
    // too high.
    const Samples end = Samples(output).last(rate / 2);
    EXPECT_GT(rms(end), 0.05 * rms(after.left));
    EXPECT_LT(peak(end), 1.5);
}

TEST(Lowra, RecoversFromAnyValueOfAnyControl) {
    // Never played or changed, it supplies the list of controls and the starting values to which
    // each is restored.
    const Hosted model(kLowra);
    const StereoSignal meanwhile = clip();
    for (const int rate : kRates) {
        for (const HostControlDescriptor& control : model.controls()) {
            if (control.kind == ControlKindEnum) continue;
            for (const int value : {INT_MIN, -1, 0, INT_MAX}) {
                SCOPED_TRACE(testing::Message() << control.key << " = " << value << " at " << rate);
                // The extreme value stays in force for 40 blocks and is then put back, so the
                // level check that follows runs with ordinary settings.
                expectRecovery(rate, {kCustomSize}, [&](Hosted& lowra) {
                    lowra.apply({{control.key, value}});
                    StereoSignal output = lowra.play(meanwhile);
                    lowra.apply({{control.key, *model.number(control.key)}});
                    return output;
                });
            }
        }
    }
}

TEST(Lowra, RecoversFromTheLoudestInput) {
    // A steady level, wild noise and then the opposite steady level, 20 blocks each, push both the
    // filters and the gain stages. Input gain is at its maximum of 0 so that nothing is taken off
    // beforehand.
    const Signal blast =
        joined(joined(constant(20 * kBlock, 16.0f), noise(20 * kBlock, 1e6f)), constant(20 * kBlock, -16.0f));
    for (const int rate : kRates) {
        for (const char* mode : {"LRHDX-Mono", "LRHDX-Stereo"}) {
            SCOPED_TRACE(testing::Message() << mode << " at " << rate);
            expectRecovery(rate, {{"LRHDX-Mode", mode}, {"LRHDX-Input Gain", 0}},
                           [&](Hosted& lowra) { return lowra.play(centred(blast)); });
        }
    }
}

TEST(Lowra, TheCustomSizeIsStableAndAsNearAsCanBeToWhatWasAsked) {
    // Declared before the holder, the heap is destroyed after it, and so outlives the chain
    // allocated from it.
    TestHeap heap;
    LrhdxDspHolder holder;
    ASSERT_EQ(orv_lrhdx_create(&holder.chain, TestHeap::allocate, &heap), kDspOk);
    for (const int rate : kRates) {
        // Goes one by one up to 120, then in steps of 47 as far as 2000 and 2047, then one by one
        // again. The conditional as a whole is the amount added.
        for (int hz = -3; hz < 2200; hz += hz < 120 || hz > 2000 ? 1 : 47) {
            for (const float ratio : {0.0f, 0.05f, 0.06f, 0.1f, 1.0f}) {
                holder.customFreqHz = hz;
                holder.highPassRatio = ratio;
                holder.DesignCustomCoefs(rate);
                const LrhdxSizeSet& set = holder.chain->customSet;
                ASSERT_TRUE(isStable(set.lowpass.biquad) && isStable(set.highpass.biquad))
                    << hz << " " << ratio;
                const bool listed = inRange(hz, 40, 600);
                // Within 40 to 600 the frequency must be met exactly. Outside, it may be up to 8
                // Hz from the nearest limit or request: -3 is compared with 1, and 2100 with 2025.
                ASSERT_NEAR(set.frequencyHz, std::clamp(hz, 1, 2025), listed ? 0 : 8);
                ASSERT_NEAR(set.highPassRatio, ratio, listed ? 0.01 : 0.5) << hz;
            }
        }
    }
}

TEST(Lowra, AFractionOutOfRangeKeepsTheLastDesignOrMakesTheFirstFromItsLimit) {
    const StereoSignal input = clip();
    // The ratio of 150 holds up the whole design, so the valid frequency of 300 has no effect
    // either and the earlier custom design goes on sounding.
    Hosted kept(kLowra, kRate, {kCustomSize, {"LRHDX-High Pass Ratio", 150}, {"LRHDX-Custom Freq", 300}});
    EXPECT_EQ(kept.play(input), Hosted(kLowra, kRate, {kCustomSize}).play(input));

    for (const int rate : kRates) {
        Hosted first(kLowra);
        // Here the settings come before the first Init, so there is no earlier design to keep and
        // the ratio is taken as 100.
        first.apply({kCustomSize, {"LRHDX-High Pass Ratio", 150}});
        ASSERT_TRUE(first->Init(2, rate));
        EXPECT_EQ(first.play(input),
                  Hosted(kLowra, rate, {kCustomSize, {"LRHDX-High Pass Ratio", 100}}).play(input));
    }
}

TEST(Lowra, CopyStateFromCarriesOnAtTheSameGain) {
    const StereoSignal tone = centred(sine(400 * kBlock, 3000.0, kRate, 1.0));
    // Measures with a short quiet tone and uses only its second half, to leave out the onset.
    // Measuring plays through the instance and so moves its state on.
    const auto levelDb = [&](Hosted& lowra) {
        return toDb(rms(secondHalf(lowra.play(centred(sine(8 * kBlock, 3000.0, kRate, 0.05))).left)));
    };
    const std::vector<Setting> settings{{"LRHDX-Input Gain", 0}};
    Hosted running(kLowra, kRate, settings), heir(kLowra, kRate, settings), stranger(kLowra, kRate, settings);
    running.play(tone);
    EXPECT_FALSE(heir->CopyStateFrom(nullptr));
    // The state is copied before `running` is measured, so both enter the measurement from the
    // same point. The stranger has not heard the loud tone and must still be at least 3 dB louder.
    ASSERT_TRUE(heir->CopyStateFrom(running.get()));

    const double expected = levelDb(running);
    EXPECT_NEAR(levelDb(heir), expected, 0.5);
    EXPECT_GT(levelDb(stranger), expected + 3.0);
}

TEST(LowraUtility, StateNeverRunsPastAShortBuffer) {
    ORVLRHDXUtility utility;
    std::uint32_t size = 0;
    // With a null buffer the call only reports the size that is needed.
    utility.GetState(nullptr, &size);
    ASSERT_EQ(size, 1232u);
    std::vector<std::byte> before(size), after(size);
    utility.GetState(before.data(), &size);

    const std::vector<std::byte> marked(size, std::byte{0x3f});
    std::vector<std::byte> buffer = marked;
    // Five bytes short of the full 1232. Neither call may transfer a part: the buffer keeps its
    // marks and the state stays as it was.
    std::uint32_t shortSize = 1227;
    utility.GetState(buffer.data(), &shortSize);
    EXPECT_EQ(buffer, marked);
    utility.SetState(marked.data(), shortSize);
    utility.GetState(after.data(), &size);
    EXPECT_EQ(after, before);
}

TEST(LowraUtility, TheCustomControlsHaveEffectOnlyAtTheCustomSize) {
    constexpr int kSizeIndex = 4, kFirstCustomIndex = 8;
    ORVLRHDXUtility utility;
    const auto setSize = [&](const ControlValue& size, bool expectChanged) {
        // Starting from the opposite of what is expected catches a call that never writes the
        // flag.
        bool changed = !expectChanged;
        const UtilityStatus status = utility.SetControl(kSizeIndex, &size, &changed);
        EXPECT_EQ(changed, expectChanged);
        return status;
    };
    EXPECT_EQ(setSize(12, false), kUtilityOutOfRange);
    EXPECT_EQ(utility.GetControlState(kFirstCustomIndex - 1), kControlActive);
    EXPECT_EQ(utility.GetControlState(kFirstCustomIndex), kControlWithoutEffect);
    EXPECT_EQ(setSize(kLrhdxCustomSize, true), kUtilityOk);
    EXPECT_EQ(utility.GetControlState(kFirstCustomIndex), kControlActive);
}

}  // namespace
}  // namespace orv::test
