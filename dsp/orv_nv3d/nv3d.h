// Virtual surround for two speakers: the core, and around it an adaptive stage for the NV3D mode.
//
//   premix or pad -> delay network -> core -> output scale
//         |                ^           ^           ^
//         +--> analysis ---+-----------+-----------+
//
// Every 2 ms the analysis measures how wide, how lopsided and how loud the input is. For a wide
// input the network decorrelates the channels and the core raises their difference; the louder side
// is played stronger still; quiet passages are lifted. The other modes run the core alone.
//
// Latency: one analysis frame in NV3D mode, otherwise none. Scratch: 7 floats per frame.
#pragma once

#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_nv3d/nv3d_core.h"

namespace orv {

enum Nv3dMode : std::int32_t { kNv3dModeNv3d = 0, kNv3dModeStereo3d = 1, kNv3dModeAmbiraHd = 2 };

inline constexpr std::int32_t kNv3dMaxDelay = 128;

struct Nv3dWork;

/// The adaptive stage's constants for one sample rate.
struct Nv3dTuning {
    std::int32_t frameLength;
    float attack, release;  ///< Share of a smoothed measure that survives a frame, rising and falling.
    BiquadCoefs shelf;
    BiquadCoefs premix1, premix2;
};

/// How the analysis turns its measures into gains and delays.
struct Nv3dLaws {
    float ratioExponent = 3.0f;
    float gainLimit = 7.0f;
    float gainExponent = 1.2f;
    float balanceExponent = 0.15f;
};

/// What the analysis has learnt of the music and made of it. It outlives a rate init.
struct Nv3dAdaptation {
    std::int32_t crossfadePosition = 0;  ///< Samples since the delays last moved, until their fade ends.
    float widthRatio = 0.0f;
    float leftLevel = 1.0f, rightLevel = 1.0f;
    float leftGain = 1.0f, rightGain = 1.0f;
    float directGain = 1.0f, delayedGain = 1.0f, feedbackGain = 1.0f;
    float outputScale = 1.0f;
};

struct Nv3dControls {
    std::int32_t enable = 1;
    float inputGain = 0.5f;
    float outputGain = 1.0f;
    float bypassGain = 0.707f;
    std::int32_t mode = kNv3dModeNv3d;
    std::int32_t delay = 32;         ///< The network's delay for a balanced input, in samples.
    std::int32_t surroundBoost = 0;  ///< Non-zero: the premix, which favours the sides, replaces the pad.
    float surroundLevel = 0.25f;     ///< Handed to the core when NV3D mode is chosen.
    Nv3dLaws laws;
};

struct Nv3dObject : Nv3dControls {
    std::int32_t analysisFlag = 0;  ///< Exactly 1 lets the adaptive stage run. No default touches it.
    const Nv3dTuning* tuning = nullptr;
    Nv3dAdaptation adaptation;
    Nv3dWork* work = nullptr;
    Nv3dCore* core = nullptr;

    /// Off leaves only the space high-pass, the bass enhancer, Sheen and Apex.
    void setSurroundActive(bool active) { analysisFlag = core->virtualiserFlag = active; }

    [[nodiscard]] bool hasRate() const { return tuning != nullptr; }
};

DspStatus orv_nv3d_create(Nv3dObject** out, void* workspace, DspAllocator allocator, void* user);
void orv_nv3d_setDefaults(Nv3dObject* nv3d);

DspStatus orv_nv3d_init48k(Nv3dObject* nv3d);
DspStatus orv_nv3d_init44k(Nv3dObject* nv3d);
DspStatus orv_nv3d_init32k(Nv3dObject* nv3d);

DspStatus orv_nv3d_process(Nv3dObject* nv3d, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch);

/// Stores the mode and gives the core its path and, for NV3D and Ambira HD, that mode's whole preset
/// of levels. An unknown mode is stored too, which stops the adaptive stage, but answers
/// `kDspOutOfRange` and leaves the core as it is.
DspStatus orv_nv3d_setMode(Nv3dObject* nv3d, std::int32_t mode);

// Levels lie in 0..1. A value out of range is refused with `kDspOutOfRange` and not stored.

DspStatus orv_nv3d_setDelay(Nv3dObject* nv3d, std::int32_t delay);
DspStatus orv_nv3d_setSheenLevel(Nv3dObject* nv3d, float level);
DspStatus orv_nv3d_setApexLevel(Nv3dObject* nv3d, float level);
DspStatus orv_nv3d_setLrhdLevel(Nv3dObject* nv3d, float level);
DspStatus orv_nv3d_setLrhdMode(Nv3dObject* nv3d, std::int32_t mode);
DspStatus orv_nv3d_setLrhdMix(Nv3dObject* nv3d, float mix);
DspStatus orv_nv3d_setLrhdSpeakerSizes(Nv3dObject* nv3d, std::int32_t audioSize, std::int32_t analysisSize);
DspStatus orv_nv3d_setLrhdBassClarity(Nv3dObject* nv3d, float clarity);

std::uint8_t orv_nv3d_getVersion(std::int32_t index);

}  // namespace orv
