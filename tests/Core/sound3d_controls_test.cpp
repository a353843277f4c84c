// Every control of Lumo and Kiva in turn, with the stage that it belongs to switched on.

#include <climits>

#include "sound3d_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

bool holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

/// Levels at which the wrapper's ceilings matter, and a curve in every band of the parametric EQ.
std::vector<Setting> busySettings() {
    // Controls that scale a stage at zero level would change nothing, so the stages are given
    // levels to work on.
    std::vector<Setting> settings{{"LRHD Level", 50},
                                  {"LRHD Boost Split", 50},
                                  {"Sheen Level", 50},
                                  {"VL Enable", 1},
                                  {"VL Level", 50},
                                  {"LRHD Speaker Audio Custom Size", 200},
                                  {"LRHD Speaker Analysis Custom Size", 100}};
    for (const std::string side : {"PEQ Left Band ", "PEQ Right Band "}) {
        for (int band = 0; band < 12; ++band) {
            settings.push_back({side + std::to_string(band) + " Enable", 1});
            // Neighbouring bands get opposite gains, so they do not add up to one broad boost.
            settings.push_back({side + std::to_string(band) + " Gain", band % 2 == 0 ? 30 : -30});
        }
    }
    return settings;
}

/// What else it takes for a control to be heard. The first entry whose text is in the key counts.
std::vector<Setting> stageOf(const std::string& key) {
    // Order matters where a key contains several of these texts: one with both Spanna and ZAPHD
    // takes the Spanna entry. The last entry is needed because busySettings gives band 0 the same
    // gain of 30 on both sides; moving the left one to 90 makes the sides differ.
    static const std::pair<const char*, std::vector<Setting>> kStages[]{
        {"Spanna", {{"ZAPHDX Enhance Mode", "Spanna"}}},
        {"ZAPHD", {{"Main Tech", "ZAPHDX"}}},
        {"AMHD", {{"Main Tech", "AMHD"}}},
        {"Ambira", {{"Main Tech", "AMHD"}}},
        {"Space HPF", {{"Main Tech", "AMHD"}}},
        {"NV3D", {{"Main Tech", "NV3D"}}},
        {"Surround", {{"Main Tech", "NV3D"}}},
        {"NVHP", {{"Main Tech", "NVHP"}}},
        {"LRHD Input", {{"Main Tech", "LRHD"}}},
        {"Reference Offset", {{"LRHD Level Independent Enable", 0}}},
        {"Compressor", {{"LRHD Compressor Level", 12}}},
        {"Audio Size", {{"LRHD Speaker Analysis Size", "40Hz"}}},
        {"LvlHD", {{"LvlHD Enable", 1}}},
        {"GEQ", {{"GEQ Enable", 1}}},
        {"AEQ Bypass", {{"AEQ Enable", 0}}},
        {"Bypass Gain", {{"Process Enable", 0}}},
        {"Anticlip", {{"Hard Limiter Anticlip Enable", 1}}},
        {"Link", {{"PEQ Left Band 0 Gain", 90}}},
    };
    for (const auto& [text, settings] : kStages) {
        if (holds(key, text)) return settings;
    }
    return {};
}

/// Another value within the range, which the control may still refuse.
Setting moved(const Speaker& speaker, const HostControlDescriptor& control) {
    // Picks the first item, or the second if the first is already in force, so the result always
    // differs from the current one.
    if (control.kind == ControlKindEnum) {
        const bool isFirst = speaker.host.item(control.key) == control.itemKeys[0];
        return {control.key, control.itemKeys[isFirst ? 1 : 0]};
    }
    const int32_t now = speaker.host.number(control.key).value();
    // A tenth of the range, but at least 1 so that a switch moves too. It goes down where there is
    // room and up otherwise: in 0 to 100, 30 becomes 20 and 5 becomes 15, and a switch at 0
    // becomes 1.
    const int32_t step = std::max((control.max - control.min) / 10, 1);
    return {control.key, now - step >= control.min ? now - step : now + step};
}

bool readsBack(const Hosted& host, const Setting& setting) {
    // Text is compared with the current item and a number with the current number. A control of
    // the other kind yields an empty optional, which equals neither.
    const auto* item = std::get_if<std::string>(&setting.value);
    return item ? host.item(setting.key) == *item
                : host.number(setting.key) == std::get<int32_t>(setting.value);
}

class Sound3DControls : public testing::TestWithParam<Sound3DProductName> {};
// The prefix is left empty, so the test names end in the product alone.
INSTANTIATE_TEST_SUITE_P(, Sound3DControls, testing::Values(kLumo, kKiva), testing::PrintToStringParamName());

TEST_P(Sound3DControls, EachReachesItsStageAndReadsBack) {
    const StereoSignal clip = music(12 * kSound3DBlock);
    const Speaker listing(GetParam());
    std::vector<std::string> withoutEffect;
    for (const HostControlDescriptor& control : listing.host.controls()) {
        const std::string key = listing.name(control.key);
        // Both speakers get the same preparation and differ only in the control under test, so any
        // difference in sound comes from it.
        Speaker still(GetParam(), busySettings()), changed(GetParam(), busySettings());
        still.apply(stageOf(key));
        changed.apply(stageOf(key));

        // Read from the prepared speaker, because the stage may itself have set this control, as
        // it does with the compressor level. A move from the listed start could then land on the
        // value already in force.
        const Setting setting = moved(changed, control);
        const bool accepted = changed.host.set(setting);
        // Works in both directions: an accepted value must read back, and a refused one must not.
        EXPECT_EQ(accepted, readsBack(changed.host, setting)) << key;
        if (changed.play(clip) == still.play(clip)) withoutEffect.push_back(key);
    }

    // These lists are exact and follow the order of the controls, so a control that gains or loses
    // its effect fails the test, as does a change of order.
    const std::vector<std::string> lumo{"ZAPHDX High Bit Rate Enable",
                                        "ZAPHDX Headphone Enable",
                                        "AMHD Enable",
                                        "AMHD Input Mode",
                                        "AMHD Output Gain",
                                        "Surround Enable",
                                        "Surround Level",
                                        "Hard Limiter Delay Len",
                                        "Hard Limiter Boost Gain"};
    const std::vector<std::string> kiva{"Custom Filter Type", "Input Sample Rate"};
    EXPECT_EQ(withoutEffect, GetParam() == kLumo ? lumo : kiva);
}

/// Plays the clip over and over, for up to three seconds, until it comes out about as loud as it should.
testing::AssertionResult recovers(Speaker& speaker, const StereoSignal& clip, double cleanRms, int rate,
                                  double toleranceDb = 6.0) {
    double levelDb = 0.0;
    // Returns as soon as one pass of the clip is near enough to the clean level, so a quick
    // recovery costs a single pass. Samples that are not finite fail at once, without waiting for
    // them to clear.
    for (int frames = 0; frames < 3 * rate; frames += clip.frames()) {
        const StereoSignal out = speaker.play(clip);
        if (!allFinite(out.left) || !allFinite(out.right)) return testing::AssertionFailure() << "not finite";
        // The quieter channel decides, so one that has gone silent is not hidden by the other.
        levelDb = toDb(std::min(rms(out.left), rms(out.right)) / cleanRms);
        if (std::abs(levelDb) < toleranceDb) return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "still off by " << levelDb << " dB";
}

double settledRms(Speaker& speaker, const StereoSignal& clip) {
    // Eight passes let slow gains and filters settle before the ninth is measured. It takes the
    // quieter channel as `recovers` does, which makes the two levels comparable.
    for (int repeat = 0; repeat < 8; ++repeat) speaker.play(clip);
    const StereoSignal out = speaker.play(clip);
    return std::min(rms(out.left), rms(out.right));
}

TEST_P(Sound3DControls, NoValueDoesLastingHarm) {
    const Speaker listing(GetParam());
    for (const int rate : kSound3DRates) {
        const StereoSignal clip = music(4 * kSound3DBlock, rate);
        for (const HostControlDescriptor& control : listing.host.controls()) {
            const std::string key = listing.name(control.key);
            // Of the equaliser bands only band 0 is tried, to limit the run time. The spaces
            // around the number matter: " Band 0 " does not match a key with " Band 10 ".
            if (control.kind == ControlKindEnum || (holds(key, " Band ") && !holds(key, " Band 0 "))) {
                continue;
            }
            Speaker speaker(GetParam(), busySettings(), rate);
            speaker.apply(stageOf(key));
            // Right band 0 is tried as a low shelf while left band 0 keeps its starting type, so
            // the pair covers more than one kind of filter.
            if (holds(key, "Right Band")) speaker.apply({{"PEQ Right Band 0 Type", "Low Shelf"}});
            const double cleanRms = settledRms(speaker, clip);
            // Read after the stage is applied, so restoring it brings back the very settings under
            // which the clean level was measured.
            const int32_t sane = speaker.number(key).value();

            // One speaker takes all the values in turn, so harm left behind by one would also show
            // in those after it.
            for (const int32_t value : {INT_MIN, -1, 0, 100000, INT_MAX}) {
                SCOPED_TRACE(testing::Message() << key << " = " << value << " at " << rate);
                // The result is ignored on purpose, as the control may refuse the value. Only the
                // sound and the recovery count here.
                speaker.set({key, value});
                const StereoSignal out = speaker.play(clip);
                EXPECT_TRUE(allFinite(out.left) && allFinite(out.right));
                speaker.apply({{key, sane}});
                EXPECT_TRUE(recovers(speaker, clip, cleanRms, rate));
            }
        }
    }
}

TEST_P(Sound3DControls, EveryTechnologyRecoversFromOverload) {
    const int frames = 40 * kSound3DBlock;
    for (const int rate : kSound3DRates) {
        const StereoSignal clip = music(4 * kSound3DBlock, rate);
        // Different noise on each side, the same tone on both and a steady level of opposite sign
        // load the sum and the difference of the channels in different ways, each at 16 times full
        // scale.
        const StereoSignal overloads[]{{noise(frames, 16.0f, 1), noise(frames, 16.0f, 2)},
                                       centred(sine(frames, 200, rate, 16.0)),
                                       antiphase(constant(frames, 16.0f))};
        for (const char* tech : {"None", "ZAPHDX", "AMHD", "NV3D", "NVHP", "LRHD"}) {
            // NV3D ducks under loud passages and takes many seconds to come all the way back.
            const double toleranceDb = holds(tech, "NV3D") ? 18.0 : 6.0;
            for (const int levelIndependent : {0, 1}) {
                SCOPED_TRACE(testing::Message() << tech << " " << levelIndependent << " at " << rate);
                Speaker speaker(GetParam(), busySettings(), rate);
                speaker.apply({{"Main Tech", tech}, {"LRHD Level Independent Enable", levelIndependent}});
                const double cleanRms = settledRms(speaker, clip);
                // The same speaker takes the three overloads one after another, each starting from
                // the state in which the last recovery left it.
                for (const StereoSignal& overload : overloads) {
                    const StereoSignal out = speaker.play(overload);
                    EXPECT_TRUE(allFinite(out.left) && allFinite(out.right));
                    // Even with input at 16, the output has to stay within full scale during the
                    // overload itself and not only after it.
                    EXPECT_LE(peak(out.left), 1.0);
                    EXPECT_TRUE(recovers(speaker, clip, cleanRms, rate, toleranceDb));
                }
            }
        }
    }
}

}  // namespace
}  // namespace orv::test
