/*
 * Builds the list of process set-ups that tests run, and the noise container that some of them
 * load. The speaker technologies pass through speakers, which prefixes their keys, and two of them
 * first receive a common block of stage settings. The headphone scenarios carry full keys and the
 * path of a shared container file. Hosted::apply sends settings in list order, so the order here
 * is the order in which a process receives them.
 */
#include "support/scenarios.h"

#include <bit>

#include "support/container_builder.h"

namespace orv::test {
namespace {

using Settings = std::vector<Setting>;

// Its data() is handed on as a C string, so it must view a whole literal. sampleRates compares it
// by content, not by address.
constexpr std::string_view kHeadphones = "ZEL VYN";

/// Filters of noise with a gain near 1.
ContainerEntry noiseEntry(std::uint32_t filters, std::uint32_t taps) {
    // One value per filter comes before the taps. The gain of noise doubles when its taps increase
    // fourfold, and this value then rises by one: 1024 taps give 14 + 11 / 2 = 19, and 4096 give
    // 20.
    std::vector<std::int32_t> values(filters, 14 + static_cast<int>(std::bit_width(taps)) / 2);
    for (const float tap : noise(static_cast<int>(filters * taps), 32767.0f, filters)) {
        values.push_back(static_cast<std::int32_t>(tap));
    }
    return {"00112233-4455-6677-8899-aabbccddeeff", "Noise", {}, taps, {{44100, values}, {48000, values}}};
}

ContainerRoom noiseRoom(std::uint32_t channelMask, std::uint32_t taps) {
    // Two filters go to each bit of the mask: 0x6 has two bits and gets 4 filters, 0x7a7 has eight
    // and gets 16.
    const auto pairs = static_cast<std::uint32_t>(std::popcount(channelMask));
    return {noiseEntry(2 * pairs, taps), channelMask, pairs, 30000, 400};
}

Scenario headphones(const char* name, int channels, int superStereo) {
    // Static because the scenarios hold just the path: the file has to exist whenever one of them
    // is started, and is removed at exit.
    static const TempFile rooms(noiseContainer(1024));
    // The flag doubles as the stereo room id, so super stereo asks for room 1, the same id as the
    // multichannel setting.
    return {name,
            kHeadphones.data(),
            {{"VYN-ZELCS File", rooms.path()},
             {"VYN-Stereo Room Model Id", superStereo},
             {"VYN-Multi-Ch Room Model Id", 1},
             {"VYN-Headphone EQ Id", 0},
             {"VYN-Bypass Headphone EQ", 0},
             {"VYN-Super Stereo", superStereo},
             {"VYN-Gain", -6000}},
            channels};
}

/// Keys and item keys are given without the technology's prefix.
Scenario speakers(const char* name, const char* technology, const std::string& prefix, Settings settings) {
    for (Setting& setting : settings) {
        setting.key.insert(0, prefix);
        // Any text is taken for an item key, so a free text such as a file path cannot pass
        // through here. "Mode" with "Mono" becomes "LRHDX-Mode" with "LRHDX-Mono".
        if (auto* item = std::get_if<std::string>(&setting.value)) item->insert(0, prefix);
    }
    return {name, technology, settings};
}

Scenario lowra(const char* name, const Settings& settings) {
    return speakers(name, "ORV Lowra HDX", "LRHDX-", settings);
}

Settings withEveryStageOn(const Settings& own) {
    Settings all{{"LvlHD Enable", 1},
                 {"LRHD Level", 50},
                 {"LRHD Speaker Audio Custom Size", 150},
                 {"LRHD Speaker Analysis Custom Size", 100},
                 {"Sheen Level", 20},
                 {"VL Enable", 1},
                 {"VL Level", 30},
                 {"GEQ Enable", 1},
                 {"GEQ 1kHz Gain", 40}};
    for (int band = 0; band < 12; ++band) {
        for (const std::string side : {"PEQ Left Band ", "PEQ Right Band "}) {
            const std::string key = side + std::to_string(band);
            all.push_back({key + " Enable", 1});
            // Spreads the bands ever wider: 100, 220, 580 and so on up to 14620 for band 11.
            all.push_back({key + " Frequency", 100 + 120 * band * band});
            all.push_back({key + " Gain", band % 2 ? 20 : -20});
        }
    }
    // Appended last, so that a key repeated in a scenario's own settings is sent after the common
    // value.
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

Scenario lumo(const char* name, const Settings& own) {
    return speakers(name, "ORV Lumo Sound", "LMOSND-", withEveryStageOn(own));
}

Scenario kiva(const char* name, const Settings& own) {
    return speakers(name, "ORV Kiva Sound", "KS3D-", withEveryStageOn(own));
}

}  // namespace

std::vector<int> Scenario::sampleRates() const {
    // The container made by noiseEntry has coefficients for 44100 and 48000 alone, so the
    // headphone scenarios leave out 32000.
    return technology == kHeadphones ? std::vector{44100, 48000} : std::vector{32000, 44100, 48000};
}

Channels Scenario::input(int frames, int sampleRate) const {
    auto [left, right] = music(frames, sampleRate);
    Channels signals{std::move(left), std::move(right)};
    // The id is the seed, which makes the further channels differ from one another and, up to
    // eight channels, from the seeds 11 and 12 inside music.
    for (int id = 2; id < channels; ++id) signals.push_back(noise(frames, 0.1f, id));
    return signals;
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all{
        lowra("LowraStereo", {{"Bass Level", 80}}),
        lowra("LowraMonoCustom", {{"Mode", "Mono"}, {"Speaker Size", "Custom"}, {"High Pass Order", 5}}),
        lumo("LumoStereo3d", {}),
        lumo("LumoWidening",
             {{"ZAPHDX Enhance Mode", "Spanna"}, {"ZAPHDX Xover Enable", 0}, {"LRHD Mode", "LRHD Mono"}}),
        lumo("LumoAdaptiveSurround", {{"Main Tech", "NV3D"}, {"NV3D Surround Boost Enable", 1}}),
        lumo("LumoMatrixHeadphone", {{"Main Tech", "NVHP"}}),
        lumo("LumoBassOnly", {{"Main Tech", "LRHD"}, {"LRHD Level Independent Enable", 0}}),
        kiva("KivaAmbira", {{"Hard Limiter Anticlip Enable", 1}}),
        kiva("KivaStereo3d", {{"Main Tech", "ZAPHDX"}, {"Link PEQ Enable", 1}}),
        kiva("KivaPassiveHeadphone", {{"Main Tech", "NVHP"}, {"NVHP NV Decoder Enable", 0}}),
        headphones("HeadphonesStereo", 2, 0),
        headphones("HeadphonesSuperStereo", 2, 1),
        headphones("HeadphonesSurround", 8, 0),
    };
    return all;
}

Bytes noiseContainer(std::uint32_t roomTaps) {
    // The EQ gets an eighth of the taps, 128 for rooms of 1024, so roomTaps must be at least 8 for
    // it to have any.
    return container({noiseRoom(0x6, roomTaps), noiseRoom(0x7a7, roomTaps)}, {noiseEntry(2, roomTaps / 8)});
}

}  // namespace orv::test
