#include <cstring>

#include "kiva/ORVKS3D2Utility.h"
#include "lumo/ORVLmoSnd2Utility.h"
#include "sound3d_rig.h"
#include "support/captured_log.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr const char* kAudioSize = "LRHD Speaker Audio Size";
constexpr const char* kAnalysisSize = "LRHD Speaker Analysis Size";
constexpr const char* kAudioHz = "LRHD Speaker Audio Custom Size";
constexpr const char* kAnalysisHz = "LRHD Speaker Analysis Custom Size";

const StereoSignal kClip = music(12 * kSound3DBlock);

class Sound3D : public testing::TestWithParam<Sound3DProductName> {
protected:
    static StereoSignal soundOf(const std::vector<Setting>& settings, int rate = kRate) {
        return Speaker(GetParam(), settings, rate).play(kClip);
    }

    static bool isLumo() { return GetParam() == kLumo; }
};

INSTANTIATE_TEST_SUITE_P(, Sound3D, testing::Values(kLumo, kKiva), testing::PrintToStringParamName());

TEST_P(Sound3D, DescribesItself) {
    const Speaker speaker(GetParam());
    EXPECT_STREQ(speaker.host->GetName(), GetParam().technology);
    EXPECT_EQ(speaker.host->GetTechVersion(), 0x01000000u);
    EXPECT_EQ(speaker.host->GetLibVersion(), isLumo() ? 0x01010000u : 0x01040900u);
    EXPECT_EQ(speaker.host->GetBlockSize(), kSound3DBlock);
    EXPECT_EQ(speaker.host.controls().size(), isLumo() ? 202u : 185u);
    EXPECT_EQ(speaker.number("Tone Enable"), std::nullopt);
    EXPECT_EQ(speaker.item("PEQ Right Band 11 Type"), "Traditional");

    std::string ranges;
    for (const char* key : {"Bypass Gain", "Hard Limiter Boost Offset", "HPF Frequency", "HPF Order",
                            "PEQ Left Band 3 Q Factor"}) {
        for (const HostControlDescriptor& c : speaker.host.controls()) {
            if (speaker.name(c.key) == key) {
                ranges += std::to_string(c.min) + ".." + std::to_string(c.max) + " ";
            }
        }
    }
    EXPECT_EQ(ranges, std::string("-420..0 -120..120 20..500 1..") + (isLumo() ? "6" : "10") + " 50..1600 ");
}

TEST_P(Sound3D, StartsAtItsListedDefaultsButForAFew) {
    const Hosted created(GetParam().technology);
    std::string others;
    for (const HostControlDescriptor& c : created.controls()) {
        const bool atDefault = c.itemKeys ? created.item(c.key) == c.itemKeys[c.defaultValue]
                                          : created.number(c.key) == c.defaultValue;
        if (!atDefault) others += std::string(c.key + std::strlen(GetParam().prefix)) + ", ";
    }
    EXPECT_EQ(others, std::string("Bypass Gain, LRHD Level, Sheen Level, ") +
                          (isLumo() ? "AMHD Input Mode, " : "Custom Filter Type, ") +
                          "VL Enable, VL Level, LRHD Boost Enable, ");
}

TEST_P(Sound3D, RefusesOtherRatesAndBlockLengths) {
    Speaker speaker(GetParam());
    EXPECT_THROW(speaker.host.play(kClip, 128), std::runtime_error);

    // The refused rate is the one that filters are designed for from then on; the sound must stay finite.
    for (const int rate : {22050, 0, -1, INT32_MAX}) {
        EXPECT_FALSE(speaker.host->Init(2, rate));
        speaker.apply({{kAudioHz, 100}, {"HPF Frequency", 80}, {"PEQ Left Band 0 Enable", 1}});
        EXPECT_TRUE(allFinite(speaker.play(kClip).left)) << rate;
    }
}

TEST_P(Sound3D, DelaysByTheLevellerAndTheLimiter) {
    const StereoSignal click = centred(impulse(8 * kSound3DBlock, 1000, 0.1f));
    for (const char* tech : {"None", "ZAPHDX", "AMHD", "NV3D", "NVHP", "LRHD"}) {
        const int analysisFrame = std::strcmp(tech, "NV3D") == 0 ? 96 : 0;
        const StereoSignal out = Speaker(GetParam(), {{"Main Tech", tech}}).play(click);
        EXPECT_EQ(onset(out.left) - 1000, 190 + analysisFrame) << tech;
    }
}

TEST_P(Sound3D, InitDesignsTheCustomFiltersForItsRate) {
    for (const int rate : kSound3DRates) {
        const Setting surround{"Main Tech", "AMHD"};
        EXPECT_EQ(soundOf({surround}, rate),
                  soundOf({surround, {kAudioHz, 20}, {"Space HPF Custom Freq", 5}}, rate));
    }

    Speaker speaker(GetParam(), {{kAudioHz, 300}, {"Space HPF Custom Freq", 300}, {kAnalysisSize, "60Hz"}});
    ASSERT_TRUE(speaker.host->Init(2, 44100));
    EXPECT_EQ(speaker.number(kAudioHz), 20);
    EXPECT_EQ(speaker.number("Space HPF Custom Freq"), 20);
    EXPECT_EQ(speaker.item(kAnalysisSize), "Custom Size");
}

TEST_P(Sound3D, InitDesignsTheEqualisersForItsRate) {
    const std::vector<Setting> curve{{"HPF Frequency", 200},
                                     {"PEQ Left Band 0 Enable", 1},
                                     {"PEQ Left Band 0 Gain", 90},
                                     {"PEQ Right Band 5 Enable", 1},
                                     {"PEQ Right Band 5 Gain", 60}};
    Speaker speaker(GetParam(), curve);
    ASSERT_TRUE(speaker.host->Init(2, 32000));
    EXPECT_EQ(speaker.play(kClip), soundOf(curve, 32000));
}

TEST_P(Sound3D, LinkingGivesTheRightChannelTheLeftCurveAtOnce) {
    Speaker speaker(GetParam(),
                    {{"Main Tech", "None"}, {"PEQ Left Band 2 Enable", 1}, {"PEQ Left Band 2 Gain", 90}});
    const auto channelsAgree = [&] {
        speaker.play(centred(silence(100 * kSound3DBlock)));
        const StereoSignal out = speaker.play(centred(kClip.left));
        return largestDifference(out.left, out.right) < 1e-6;
    };
    EXPECT_FALSE(channelsAgree());
    speaker.apply({{"Link PEQ Enable", 1}});
    EXPECT_TRUE(channelsAgree());
    speaker.apply({{"PEQ Left Band 2 Frequency", 900}, {"PEQ Right Band 2 Gain", -90}});
    EXPECT_TRUE(channelsAgree());
    EXPECT_EQ(speaker.number("PEQ Right Band 2 Frequency"), 900);
    speaker.apply({{"Link PEQ Enable", 0}, {"PEQ Right Band 2 Gain", -90}});
    EXPECT_FALSE(channelsAgree());
}

TEST_P(Sound3D, ABandMovedBeyondHalfTheRateDoesNotRingOn) {
    for (const char* type : {"Traditional", "High Shelf"}) {
        Speaker speaker(GetParam(), {{"PEQ Left Band 0 Enable", 1}, {"PEQ Left Band 0 Gain", 60}}, 32000);
        speaker.apply({{"PEQ Left Band 0 Type", type}});
        speaker.play(kClip);
        speaker.apply({{"PEQ Left Band 0 Frequency", 16000}});
        const StereoSignal pause = centred(silence(100 * kSound3DBlock));
        speaker.play(pause);
        EXPECT_LT(peak(speaker.play(pause).left), 1e-4) << type;
    }
}

TEST_P(Sound3D, AValueThatTheChainRefusesIsDroppedWithSuccess) {
    Speaker speaker(GetParam(), {{"GEQ Input Gain", 60}, {"AEQ Input Gain", 60}, {"Headroom Gain", 10}});
    EXPECT_EQ(speaker.number("GEQ Input Gain"), -60);
    EXPECT_EQ(speaker.number("AEQ Input Gain"), -60);
    EXPECT_EQ(speaker.number("Headroom Gain"), -90);
    speaker.apply({{"Hard Limiter Boost Offset", 30}});
    EXPECT_EQ(speaker.play(kClip), soundOf({{"Hard Limiter Boost Offset", 30}}));
}

TEST_P(Sound3D, TheAnalysisSizeNeverExceedsTheAudioSize) {
    Speaker speaker(GetParam(), {{kAnalysisSize, "200Hz"}, {kAudioSize, "300Hz"}});
    EXPECT_FALSE(speaker.set({kAudioSize, "100Hz"}));
    EXPECT_EQ(speaker.item(kAudioSize), "200Hz");
    speaker.apply({{kAnalysisSize, "40Hz"}});
    EXPECT_FALSE(speaker.set({kAnalysisSize, "400Hz"}));
    EXPECT_EQ(speaker.item(kAnalysisSize), "200Hz");
    EXPECT_TRUE(speaker.set({kAnalysisSize, "Custom Size"}));

    speaker.apply({{kAudioHz, 200}, {kAnalysisHz, 100}});
    EXPECT_FALSE(speaker.set({kAudioHz, 50}));
    EXPECT_EQ(speaker.number(kAudioHz), isLumo() ? 50 : 100);

    // Lumo's refused size is still in place when the other one is accepted.
    speaker.set({kAudioHz, -5});
    speaker.apply({{kAudioSize, "Custom Size"}, {kAnalysisHz, -10}});
    EXPECT_EQ(speaker.number(kAnalysisHz), 20);
    for (int repeat = 0; repeat < 50; ++repeat) ASSERT_TRUE(allFinite(speaker.play(kClip).left));
}

TEST_P(Sound3D, LevelsAreScaledByTheirCeilingSplitAndBoost) {
    const Setting half{"LRHD Level", 50}, ceiling{"LRHD Max Level", 80}, split{"LRHD Boost Split", 50};
    const std::pair<std::vector<Setting>, Setting> cases[]{
        {{half, ceiling}, {"LRHD Level", 40}},
        {{ceiling, split, half}, {"LRHD Level", 20}},
        {{half, ceiling, split, {"LRHD Boost Enable", 1}}, {"LRHD Level", 60}},
        {{half, {"LRHD Max Level", 5}}, {"LRHD Level", 5}},
        {{{"Sheen Level", 80}, {"Sheen Max Level", 50}}, {"Sheen Level", 40}},
        {{{"VL Level", 80}, {"VL Max Level", 50}}, {"VL Level", 40}},
    };
    for (const auto& [settings, plain] : cases) {
        EXPECT_GT(agreementDb(soundOf(settings).left, soundOf({plain}).left), 100.0) << plain.key;
    }
    const Speaker speaker(GetParam(), {half, {"LRHD Max Level", 200}, split});
    EXPECT_EQ(speaker.number("LRHD Level"), 50);
    EXPECT_EQ(speaker.number("LRHD Max Level"), 100);
}

TEST_P(Sound3D, OneVoiceLiftServesEveryTechnology) {
    for (const char* name : {"ZAPHDX", "AMHD", "NV3D", "NVHP", isLumo() ? "LRHD" : "AMHD"}) {
        const Setting tech{"Main Tech", name};
        EXPECT_NE(soundOf({tech, {"VL Level", 10}}), soundOf({tech, {"VL Level", 90}})) << name;
    }
    for (const char* name : {"AMHD", "NVHP", isLumo() ? "ZAPHDX" : "NV3D"}) {
        const Setting tech{"Main Tech", name};
        EXPECT_EQ(soundOf({tech, {"VL Enable", 0}}), soundOf({tech, {"VL Level", 0}})) << name;
    }
}

TEST_P(Sound3D, OutputGainsActOnlyWhileTheChainIsEnabled) {
    const Setting quieter{"Left Output Gain", -60}, disabled{"Process Enable", 0};
    const StereoSignal plain = soundOf({}), trimmed = soundOf({quieter});
    EXPECT_GT(agreementDb(trimmed.left, scaled(plain.left, 0.501187f)), 100.0);
    EXPECT_EQ(trimmed.right, plain.right);
    EXPECT_EQ(soundOf({quieter, disabled}).left, delayed(kClip.left, 190));
}

TEST_P(Sound3D, OnlyKivaLogsItsBannerAndFirstBlock) {
    const CapturedLog log;
    Speaker(GetParam()).play(kClip);
    Speaker(GetParam()).play(kClip);
    EXPECT_EQ(log.lines().size(), isLumo() ? 0u : 12u);
    EXPECT_EQ(log.count("ORVTech_KivaSnd::Process | nFrames=256, status = 1"), isLumo() ? 0 : 2);
}

TEST(LumoSound, TheCrossoverFollowsTheRate) {
    const std::vector<Setting> crossover{{"ZAPHDX Xover Freq", 400}};
    Speaker speaker(kLumo, crossover);
    ASSERT_TRUE(speaker.host->Init(2, 32000));
    EXPECT_EQ(speaker.play(kClip), Speaker(kLumo, crossover, 32000).play(kClip));
}

TEST(KivaSound, TheCustomFilterTypeIsRefusedBothWays) {
    Hosted kiva(kKiva.technology);
    EXPECT_FALSE(kiva.set({"KS3D-Custom Filter Type", "IirOnly"}));
    EXPECT_EQ(kiva.item("KS3D-Custom Filter Type"), std::nullopt);
}

// What a host does not see, through the utilities' own interface.

std::int32_t indexOf(IORVTechUtility& utility, std::string_view keyEnd) {
    for (std::int32_t index = 0; index < utility.GetControlCount(); ++index) {
        ControlValue key;
        utility.GetControlAttribute(index, AttrKey, &key);
        if (std::string_view(key.AsText()).ends_with(keyEnd)) return index;
    }
    return -1;
}

/// Returns whether the states of other controls may have changed.
bool set(IORVTechUtility& utility, std::string_view keyEnd, const ControlValue& value) {
    bool changed = false;
    EXPECT_EQ(utility.SetControl(indexOf(utility, keyEnd), &value, &changed), kUtilityOk) << keyEnd;
    return changed;
}

std::vector<std::int32_t> idleControls(IORVTechUtility& utility) {
    std::vector<std::int32_t> idle;
    for (std::int32_t index = -1; index <= utility.GetControlCount(); ++index) {
        if (utility.GetControlState(index) == kControlWithoutEffect) idle.push_back(index);
    }
    return idle;
}

TEST(Sound3DUtility, ControlStatesFollowTheMainTechnologyAndTheLink) {
    ORVLmoSnd3DUtility lumo;
    const std::int32_t apex = indexOf(lumo, "-Apex Level"), boost = indexOf(lumo, "Surround Boost Enable");
    EXPECT_TRUE(set(lumo, "Main Tech", kMainTechAmbiraHd));
    EXPECT_EQ(idleControls(lumo), (std::vector{apex, boost}));
    set(lumo, "Main Tech", kMainTechBassOnly);
    EXPECT_TRUE(idleControls(lumo).empty());

    ORVKS3D2Utility kiva;
    set(kiva, "Main Tech", kMainTechNv3d);
    EXPECT_TRUE(set(kiva, "Link PEQ Enable", 1));
    EXPECT_FALSE(set(kiva, "Link PEQ Enable", 1));
    const std::vector<std::int32_t> locked = idleControls(kiva);
    ASSERT_EQ(locked.size(), 60u);
    EXPECT_EQ(locked.front(), indexOf(kiva, "PEQ Right Band 0 Enable"));

    char name[32];
    EXPECT_TRUE(kiva.GetGroupName(kGroupZap, name));
    EXPECT_STREQ(name, "ZapHD");
    EXPECT_FALSE(kiva.GetGroupName(kGroupCount, name));
    EXPECT_STREQ(name, "Unknown");
}

template <class Utility>
void expectHiddenStagesToPlay(const std::vector<std::pair<const char*, ControlValue>>& changes) {
    const auto sound = [](const char* key, const ControlValue& value) {
        Utility utility;
        bool changed = false;
        utility.Init(kRate, &changed);
        for (const char* stage : {"Vocaro Enable", "Tone Enable", "Master Volume Enable"}) {
            set(utility, stage, 1);
        }
        set(utility, "Main Tech", kMainTechAmbiraHd);
        set(utility, key, value);

        StereoSignal signal = kClip;
        for (int at = 0; at < signal.frames(); at += kSound3DBlock) {
            float* channels[]{&signal.left[at], &signal.right[at]};
            AudioBuffer block{2, kSound3DBlock, kFloat32Format, channels};
            EXPECT_EQ(utility.Process(&block, &block), kUtilityOk);
        }
        return signal;
    };
    const StereoSignal plain = sound("Process Enable", 1);
    for (const auto& [key, value] : changes) EXPECT_NE(sound(key, value), plain) << key;
}

TEST(Sound3DUtility, HiddenControlsReachTheirStages) {
    expectHiddenStagesToPlay<ORVLmoSnd3DUtility>({{"Vocaro Enable", 0},
                                                  {"Vocaro Clarity Level", 0.1f},
                                                  {"Vocaro Process Level", 3.0f},
                                                  {"Cutoff Freq", 8},
                                                  {"Tone Input Gain", -12.0f},
                                                  {"Bass Gain", 3.9f},
                                                  {"Treble Gain", -3.0f},
                                                  {"Volume Step", 50},
                                                  {"Balance", 3},
                                                  {"Mute", 1}});
    expectHiddenStagesToPlay<ORVKS3DUtility>({{"Bass Gain", 3}, {"Treble Gain", -3}, {"Mute Enable", 1}});
}

}  // namespace
}  // namespace orv::test
