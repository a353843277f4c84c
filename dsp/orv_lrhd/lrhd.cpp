#include "orv_lrhd/lrhd.h"

#include <array>
#include <cmath>

#include "orv_lrhd/lrhd_state.h"

namespace orv {
namespace {

constexpr float kMaxGainAtFullLevel = 32.0f;

// The envelope catches a rise within a fifth of a millisecond and lets go over a sixtieth of a second, so
// the gain follows the notes of a bass line but not the cycles of its wave.
constexpr double kAttackSeconds = 0.2e-3;
constexpr double kReleaseSeconds = 60e-3;
/// How long a peak of the level-independent law stands before the highest level since takes its place.
constexpr int kHoldMs = 50;

// At full Bass Clarity the resonance gives up 0.4 of itself to its all-pass copy, and at none it keeps all.
constexpr double kClarityMixRange = 0.4;
constexpr double kClarityMixFloor = 0.1;

/// The weight that a one-pole follower with this time constant gives its previous output.
float followerWeight(double seconds, int sampleRate) {
    return static_cast<float>(std::exp(-1.0 / (seconds * sampleRate)));
}

using SizeTable = std::array<LrhdCustomCoefs, kLrhdSizeCustom>;

SizeTable designPresets(int sampleRate) {
    SizeTable table{};
    for (std::size_t size = 0; size < table.size(); ++size) {
        const double sizeHz = kLrhdPresetSizesHz[size];
        orv_design_lrhdCustomSize(sampleRate, &table[size], sizeHz, sizeHz);
    }
    return table;
}

template <int SampleRate>
DspStatus init(LrhdObject& bass) {
    static const SizeTable kPresets = designPresets(SampleRate);
    bass.sizeTable = kPresets.data();
    bass.attack = followerWeight(kAttackSeconds, SampleRate);
    bass.release = followerWeight(kReleaseSeconds, SampleRate);
    bass.state->range.holdLength = SampleRate * kHoldMs / 1000;
    orv_lrhd_setSpeakerSize(&bass, bass.audioSize);
    orv_lrhd_setAnalysisSize(&bass, bass.analysisSize);
    return kDspOk;
}

DspStatus selectSize(const LrhdObject& bass, std::int32_t size, const LrhdCustomCoefs*& selected) {
    if (!inRange(size, kLrhdSize40Hz, kLrhdSizeCustom)) return kDspOutOfRange;
    // The presets come with the rate. Until then the custom record stands in, so there is always a filter.
    selected = size != kLrhdSizeCustom && bass.hasRate() ? &bass.sizeTable[size] : &bass.custom;
    return kDspOk;
}

}  // namespace

DspStatus LrhdObject::setLevel(float value) {
    if (!isUnitLevel(value)) return kDspOutOfRange;
    level = value;
    maxGain = kMaxGainAtFullLevel * value;
    return kDspOk;
}

DspStatus LrhdObject::setMode(std::int32_t mode) {
    if (mode != kLrhdMono && mode != kLrhdStereo) return kDspOutOfRange;
    stereo = mode;
    return kDspOk;
}

DspStatus LrhdObject::setMix(float value) {
    if (!isUnitLevel(value)) return kDspOutOfRange;
    mix = value;
    return kDspOk;
}

DspStatus LrhdObject::setClarity(float value) {
    if (!isUnitLevel(value)) return kDspOutOfRange;
    const double rest = 1.0 - static_cast<double>(value);
    clarity = value;
    clarityMix = static_cast<float>(kClarityMixRange * (rest * rest) + kClarityMixFloor);
    return kDspOk;
}

DspStatus LrhdObject::setSizes(std::int32_t audio, std::int32_t analysis) {
    const DspStatus audioStatus = orv_lrhd_setSpeakerSize(this, audio);
    const DspStatus analysisStatus = orv_lrhd_setAnalysisSize(this, analysis);
    if (audioStatus != kDspOk) return audioStatus;
    if (analysisStatus != kDspOk) return analysisStatus;
    audioSize = audio;
    analysisSize = analysis;
    return kDspOk;
}

DspStatus orv_lrhd_create(LrhdObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* bass = memory.make<LrhdObject>();
    auto* state = memory.make<LrhdState>();
    if (memory.failed()) return memory.status();
    bass->state = state;
    orv_lrhd_setDefaults(bass);
    orv_lrhd_reset(bass);
    *out = bass;
    return kDspOk;
}

void orv_lrhd_setDefaults(LrhdObject* bass) {
    static_cast<LrhdControls&>(*bass) = {.splitAnalysis = bass->splitAnalysis};
    bass->setSizes(bass->audioSize, bass->analysisSize);
}

void orv_lrhd_reset(LrhdObject* bass) {
    const std::int32_t holdLength = bass->state->range.holdLength;
    *bass->state = {};
    bass->state->range.holdLength = holdLength;
}

DspStatus orv_lrhd_init48k(LrhdObject* bass) { return init<48000>(*bass); }
DspStatus orv_lrhd_init44k(LrhdObject* bass) { return init<44100>(*bass); }
DspStatus orv_lrhd_init32k(LrhdObject* bass) { return init<32000>(*bass); }

DspStatus orv_lrhd_setSpeakerSize(LrhdObject* bass, std::int32_t size) {
    return selectSize(*bass, size, bass->audioFilters);
}

DspStatus orv_lrhd_setAnalysisSize(LrhdObject* bass, std::int32_t size) {
    return selectSize(*bass, size, bass->analysisFilters);
}

std::uint8_t orv_lrhd_getVersion(std::int32_t index) { return versionByte({1, 4, 0, 0}, index); }

const LibVersionEntry orv_lrhd_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_lrhd", orv_lrhd_getVersion},
    {},
};

}  // namespace orv
