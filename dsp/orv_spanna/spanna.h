// Spectral widening: each channel is played against a slightly delayed copy of the other.
//
//   L' = response(L - delayed R) - centre * L,  and likewise for R
//
// The fixed response is applied by overlap-save with a 128-point FFT, so blocks have exactly 64
// frames.
//
// No latency. Scratch: 128 floats.
#pragma once

#include <cstdint>

#include "orv_common/cascade.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"
#include "orv_fft/fft.h"

namespace orv {

struct SpannaState;

inline constexpr int kSpannaBlockFrames = 64;
inline constexpr float kSpannaMinCenterBoost = 0.25f;

struct SpannaControls {
    std::int32_t enable = 1;
    float inputGain = 0.9f, bypassGain = 1.0f;
    float separation = 0.272f;
    float centerBoost = 0.625f;        ///< `kSpannaMinCenterBoost`..1.
    std::int32_t separationSteps = 3;  ///< The delay between the channels, 0..10 samples.
};

struct SpannaObject : SpannaControls {
    const float* response = nullptr;  ///< A packed spectrum of 128 floats.
    float stepWeight = 1.0f;          ///< Samples per step of separation at the running rate.
    SpannaState* state = nullptr;
    IirCascade* highPassLeft = nullptr;
    IirCascade* highPassRight = nullptr;
    FftPlan* plan = nullptr;

    /// 0..1, else `kDspOutOfRange`. Also derives `separationSteps`.
    DspStatus setSeparation(float value);

    [[nodiscard]] bool hasRate() const { return plan->tables != nullptr; }
};

DspStatus orv_spanna_create(SpannaObject** out, void* workspace, DspAllocator allocator, void* user);
void orv_spanna_setDefaults(SpannaObject* spanna);

/// Each starts from silence.
DspStatus orv_spanna_init48k(SpannaObject* spanna);
DspStatus orv_spanna_init44k(SpannaObject* spanna);
DspStatus orv_spanna_init32k(SpannaObject* spanna);

/// One block of `kSpannaBlockFrames`, in place.
DspStatus orv_spanna_process(SpannaObject* spanna, const StereoIo* io, void* scratch);

std::uint8_t orv_spanna_getVersion(std::int32_t index);
extern const LibVersionEntry orv_spanna_manifest[];

}  // namespace orv
