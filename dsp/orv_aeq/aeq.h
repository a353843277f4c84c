// The active EQ: one channel of speaker correction, with filters that are designed elsewhere.
//
//   input gain -> biquad cascade -> FIR (optional) -> output gain
//
// No latency beyond that of the filters. Scratch: 1 float per frame, for the stereo form only.
#pragma once

#include <cstdint>

#include "orv_common/cascade.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

struct AeqSizes {
    std::int32_t maxIirOrder;
    std::int32_t maxFirOrder;
};

/// A filter set. Both blocks stay the caller's and are read anew on every block of sound. One whose
/// gain has its sign bit set is scrambled, and installing it restores it in place.
struct AeqFilterDesc {
    std::int32_t iirOrder;
    std::int32_t firOrder;  ///< 0 for no FIR.
    float* iirCoefs;        ///< The sections, then a gain.
    float* firCoefs;        ///< `firOrder` + 1 taps, then a gain.
};

/// Passes sound unchanged at any rate.
extern const AeqFilterDesc kIdentityAeqFilters;

struct AeqChannel {
    std::int32_t enable = 1;
    float inputGain = 1.0f, outputGain = 1.0f, bypassGain = 1.0f;
    const float* firCoefs = nullptr;
    std::int32_t firTapCount = 0;  ///< Below 2 there is no FIR.
    std::int32_t maxIirOrder = 0;
    std::int32_t maxFirOrder = 0;
    float* firHistory = nullptr;
    IirCascade* cascade = nullptr;
};

/// `kDspOutOfRange` for a largest IIR order below 1 or a negative largest FIR order.
DspStatus orv_aeq_create(AeqChannel** out, void* workspace, DspAllocator allocator, void* user,
                         const AeqSizes* sizes);

/// Filters that keep their length keep their state. `kDspOutOfRange` for an order above its maximum or
/// a negative FIR order, which change nothing, and for an IIR order below 1, which installs the FIR only.
DspStatus orv_aeq_setFilters(AeqChannel* channel, const AeqFilterDesc* filters);

/// Uses `in` as its work space. With a FIR installed, `out` must be another buffer.
DspStatus orv_aeq_process(AeqChannel* channel, float* in, float* out, int frames);

/// A pair in place: the samples of `orv_aeq_process` on each channel, in a fraction of the time.
DspStatus aeqProcessStereo(AeqChannel* left, AeqChannel* right, const StereoIo* io, int frames,
                           void* scratch);

// Each is its own inverse, so the same call scrambles a plain block. `destination` may be `coefs`.
void orv_aeq_unscrambleIirCoefs(const float* coefs, int order, float* destination);
void orv_aeq_unscrambleFirCoefs(const float* coefs, int order, float* destination);

std::uint8_t orv_aeq_getVersion(std::int32_t index);

}  // namespace orv
