// Biquad cascades: sections in series and then one output gain, in place.
#pragma once

#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

struct IirCascade {
    std::int32_t enable = 1;  ///< The owner runs the cascade only while this is set.
    std::int32_t maxOrder = 0;
    std::int32_t nSections = 0;
    const float* coefs = nullptr;  ///< Borrowed, and read anew on every block. Null passes sound unchanged.
    BiquadState* state = nullptr;  ///< One per section of `maxOrder`, directly behind this record.
};

/// `kDspOutOfRange` for a `maxOrder` below 1.
DspStatus orv_common_iirCascadeCreate(IirCascade** out, void* workspace, DspAllocator allocator, void* user,
                                      int maxOrder);

/// Sections that stay active keep their state and new ones start from silence. Orders -1 and 0 leave
/// only the gain. An order below -1 or above the maximum is refused with `kDspOutOfRange`.
DspStatus orv_common_iirCascadeSetCoefs(IirCascade* cascade, int order, const float* coefs);

/// One channel, one section after another: the plain form that the stereo kernel must equal.
void orv_common_iirCascadeRun(float* buffer, int frames, const float* coefs, BiquadState* state,
                              int nSections);

/// What one channel brings to `cascadeRunStereo`.
struct CascadeChannel {
    const float* coefs;
    BiquadState* state;
};

/// Both channels at once, each with coefficients of its own. The samples are those of two calls of
/// `orv_common_iirCascadeRun`; a dozen sections take a tenth of the time. Only a flat section whose tail
/// has died away is passed over, so where a played one would turn -0 into +0, or keep a NaN for good,
/// the sound here keeps its sign and recovers with the next block.
void cascadeRunStereo(const StereoIo& io, int frames, CascadeChannel left, CascadeChannel right,
                      int nSections);

/// Runs a cascade if it is enabled.
void runIfEnabled(IirCascade& cascade, float* buffer, int frames);
void runIfEnabled(IirCascade& left, IirCascade& right, const StereoIo& io, int frames);

}  // namespace orv
