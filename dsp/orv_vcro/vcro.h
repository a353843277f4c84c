// Dialog enhancement: lifts the sound while it is periodic in the speech band, as voices are.
//
//   in -+-(x)-+----------------------------(+)-> x 0.5
//       |  ^  +-> high-pass -> x clarity ---^
//       |  +--------------------------------------------+
//       +-> L + R -> band-pass -> autocorrelation -> gain curve
//
// The gain is decided once per block and ramps across it.
//
// No latency. Scratch: 1 float per frame.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

struct VcroState {
    std::array<BiquadState, 2> hpState{};  ///< Left, right.
    BiquadState bpState{};
    float smoothedGain = 0.0f;
    float appliedGain = 0.0f;  ///< Where the last block's ramp ended.
    float sumLevel = 0.0f;     ///< Smoothed RMS of the speech band.
    float measure = 0.0f;      ///< Smoothed periodicity.
    float sumPower = 0.0f;     ///< Mean square of the speech band in the last block.
};

struct VcroObject {
    std::int32_t enable = 1;
    float inputGain = 1.0f, outputGain = 1.0f, bypassGain = 1.0f;
    float processLevel = 1.5f;  ///< Ceiling of the gain, 0..3.
    float clarityLevel = 1.0f;  ///< Level of the high-passed copy, 0..1.

    // Set by the rate init. Each smoother gives new x coef + old x keep.
    std::int32_t lagCount = 0;
    const BiquadCoefs* highPass = nullptr;
    const BiquadCoefs* bandPass = nullptr;
    float releaseCoef = 0.0f, releaseKeep = 0.0f;
    float levelCoef = 0.0f, levelKeep = 0.0f;
    float attackCoef = 0.0f, attackKeep = 0.0f;

    VcroState* state = nullptr;

    [[nodiscard]] bool hasRate() const { return bandPass != nullptr; }
};

DspStatus orv_vcro_create(VcroObject** out, void* workspace, DspAllocator allocator, void* user);

/// The next block ramps up from silence.
void orv_vcro_reset(VcroState* state);

DspStatus orv_vcro_init48k(VcroObject* enhancer);
DspStatus orv_vcro_init44k(VcroObject* enhancer);
DspStatus orv_vcro_init32k(VcroObject* enhancer);

DspStatus orv_vcro_process(VcroObject* enhancer, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch);

std::uint8_t orv_vcro_getVersion(std::int32_t index);

}  // namespace orv
