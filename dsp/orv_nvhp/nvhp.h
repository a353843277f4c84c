// Matrix surround for headphones: a stereo pair is spread to six channels and folded onto the ears.
//
//   decoder or passive matrix -> Voice Lift on the centre -> 360 filter -> Sheen -> bass enhancer
//
// No latency. Scratch: 23 floats per frame.
#pragma once

#include <cstdint>

#include "orv_common/filters.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"
#include "orv_lrhd/lrhd.h"
#include "orv_nvdecoder/nvdecoder.h"
#include "orv_orbit360/orbit360.h"

namespace orv {

inline constexpr int kNvhpScratchFloatsPerFrame = 23;

/// Band-limits the passive matrix's low-frequency channel.
struct NvhpLowPass {
    const BiquadCoefs* coefs = nullptr;
    BiquadState state{};
};

struct NvhpControls {
    std::int32_t enable = 1;
    float inputGain = 0.5f;
    float outputGain = 1.0f;
    float bypassGain = 0.5f;
    std::int32_t decoderEnable = 1;  ///< Exactly 1 steers; any other value takes the passive matrix.
};

struct NvhpObject : NvhpControls {
    NvDecoderObject* decoder = nullptr;
    NvhpLowPass* passiveLowPass = nullptr;
    LevelFilter* voiceLift = nullptr;
    Orbit360Object* orbit360 = nullptr;
    BiquadLevelFilter* sheenLeft = nullptr;
    BiquadLevelFilter* sheenRight = nullptr;
    LrhdObject* lrhd = nullptr;

    void setSheenEnable(std::int32_t on) { sheenLeft->enable = sheenRight->enable = on; }

    [[nodiscard]] bool hasRate() const { return passiveLowPass->coefs != nullptr; }
};

DspStatus orv_nvhp_create(NvhpObject** out, void* workspace, DspAllocator allocator, void* user);
void orv_nvhp_setDefaults(NvhpObject* nvhp);

DspStatus orv_nvhp_init48k(NvhpObject* nvhp);
DspStatus orv_nvhp_init44k(NvhpObject* nvhp);
DspStatus orv_nvhp_init32k(NvhpObject* nvhp);

/// In place.
DspStatus orv_nvhp_process(NvhpObject* nvhp, const StereoIo* io, int frames, void* scratch);

// Levels lie in 0..1. A value out of range is refused with `kDspOutOfRange` and not stored.

DspStatus orv_nvhp_setSheenLevel(NvhpObject* nvhp, float level);
DspStatus orv_nvhp_setLrhdMix(NvhpObject* nvhp, float mix);
DspStatus orv_nvhp_setLrhdLevel(NvhpObject* nvhp, float level);
DspStatus orv_nvhp_setLrhdSpeakerSizes(NvhpObject* nvhp, std::int32_t audioSize, std::int32_t analysisSize);
DspStatus orv_nvhp_setLrhdMode(NvhpObject* nvhp, std::int32_t mode);
DspStatus orv_nvhp_setLrhdBassClarity(NvhpObject* nvhp, float clarity);

std::uint8_t orv_nvhp_getVersion(std::int32_t index);
extern const LibVersionEntry orv_nvhp_manifest[];

}  // namespace orv
