// Lowra HD: lets a small loudspeaker suggest the bass that it cannot play.
//
//   out  = in - low band + mix * (gain * clarity(resonators(low band)) + low band / 2)
//   gain = law(envelope(analysis resonators(low band)))
//
// The low band is taken out of the signal and excites two resonators tuned around the loudspeaker's
// limit. Their output returns with a gain that rises as the bass gets quieter.
//
// No latency. Scratch: 6 floats per frame.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"
#include "orv_design/lrhd_design.h"

namespace orv {

struct LrhdState;

/// The lowest frequency that the loudspeaker plays.
enum LrhdSize : std::int32_t {
    kLrhdSize40Hz,
    kLrhdSize60Hz,
    kLrhdSize100Hz,
    kLrhdSize120Hz,
    kLrhdSize150Hz,
    kLrhdSize200Hz,
    kLrhdSize250Hz,
    kLrhdSize300Hz,
    kLrhdSize400Hz,
    kLrhdSizeCustom,
};

inline constexpr std::array<int, kLrhdSizeCustom> kLrhdPresetSizesHz{40,  60,  100, 120, 150,
                                                                     200, 250, 300, 400};

enum LrhdMode : std::int32_t { kLrhdMono = 0, kLrhdStereo = 1 };

inline constexpr int kLrhdScratchFloatsPerFrame = 6;

/// What the owners set. Fields that have a setter below are written through it.
struct LrhdControls {
    std::int32_t enable = 1;
    std::int32_t levelIndependent = 1;  ///< The gain follows the bass relative to its recent peaks.
    std::int32_t splitAnalysis = 0;     ///< The level is measured behind resonators of the analysis size.
    float inputGain = 0.5f, outputGain = 1.0f, bypassGain = 0.707f;
    float mix = 0.6f;
    float level = 0.25f;
    float detectScale = 1.0f;  ///< Makes up for the owner's headroom while `levelIndependent` is off.
    float maxGain = 8.0f;
    std::int32_t audioSize = kLrhdSize40Hz, analysisSize = kLrhdSize40Hz;  ///< Selected by every rate init.
    std::int32_t stereo = kLrhdStereo;
    std::int32_t separateOutput = 0;  ///< The enhancement is not added but left in the scratch.
    float clarity = 0.5f;
    float clarityMix = 0.2f;
};

struct LrhdObject : LrhdControls {
    LrhdState* state = nullptr;
    LrhdCustomCoefs custom{};  ///< Read in place while selected. Until written it enhances nothing.
    const LrhdCustomCoefs* sizeTable = nullptr;        ///< The presets of the running rate.
    const LrhdCustomCoefs* audioFilters = nullptr;     ///< Its audio set and clarity all-pass are in use.
    const LrhdCustomCoefs* analysisFilters = nullptr;  ///< Its analysis set is in use.
    float attack = 0.0f, release = 0.0f;

    // Each setter refuses a value outside 0..1, or an unknown mode or size, with `kDspOutOfRange`.

    DspStatus setLevel(float value);  ///< Also derives `maxGain`.
    DspStatus setMode(std::int32_t mode);
    DspStatus setMix(float value);
    DspStatus setClarity(float value);  ///< Also derives `clarityMix`.

    /// Selects the audio size, then the analysis size. Either one moves its filters when it is accepted,
    /// even if the other is refused; the sizes that the next rate init selects are stored only when both
    /// are accepted. Gives the first refusal.
    DspStatus setSizes(std::int32_t audio, std::int32_t analysis);

    /// Where processing with `separateOutput` leaves each channel's enhancement: within the first two
    /// floats per frame of the scratch, and in mono the same buffer for both.
    [[nodiscard]] StereoIo separateBass(void* scratch, int frames) const {
        float* left = scratchFloats(scratch);
        return {left, stereo == kLrhdStereo ? left + frames : left};
    }

    [[nodiscard]] bool hasRate() const { return sizeTable != nullptr; }
};

DspStatus orv_lrhd_create(LrhdObject** out, void* workspace, DspAllocator allocator, void* user);

/// Leaves `splitAnalysis` and the custom record as they are.
void orv_lrhd_setDefaults(LrhdObject* bass);
void orv_lrhd_reset(LrhdObject* bass);

/// None clears the state.
DspStatus orv_lrhd_init48k(LrhdObject* bass);
DspStatus orv_lrhd_init44k(LrhdObject* bass);
DspStatus orv_lrhd_init32k(LrhdObject* bass);

/// Each switches filters without storing the size or clearing the state. `kDspOutOfRange` for no `LrhdSize`.
DspStatus orv_lrhd_setSpeakerSize(LrhdObject* bass, std::int32_t size);
DspStatus orv_lrhd_setAnalysisSize(LrhdObject* bass, std::int32_t size);

/// In place. While disabled or without a rate, its separate output is silent.
void orv_lrhd_process(LrhdObject* bass, const StereoIo* io, int frames, void* scratch);

std::uint8_t orv_lrhd_getVersion(std::int32_t index);
extern const LibVersionEntry orv_lrhd_manifest[];

}  // namespace orv
