// Cascades as coefficient words for processors with 32-, 24- or 16-bit fixed-point arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_design/bands.h"
#include "orv_design/section_scaling.h"

namespace orv {

/// The layout of the words. A section is a shift s and then b0, b1, b2, a1, a2, each times
/// 2^(bits - s); a shift and the cascade's gain close the block. 24-bit words are sign-extended.
struct FixedBiquadCascade {
    enum Word { kShift, kB0, kB1, kB2, kA1, kA2, kSectionWords };

    static constexpr int words(int sections) { return kSectionWords * sections + 2; }

    /// The size of the work area that the designs below need, at any alignment.
    static constexpr std::size_t workBytes(int sections) {
        return (cascadeFloats(sections) + sectionScalingFloats(sections)) * sizeof(float) + kDspAlignment;
    }
};

enum HpfLpfType : std::int32_t { kHpfLpfLowPass = 0, kHpfLpfHighPass = 1 };

// A Butterworth filter, scaled and quantised. `kDspOutOfRange` for a bad type, order or cutoff.

DspStatus orv_design_hpfLpf32(int order, int sampleRate, int type, std::int32_t* out, void* work,
                              float cutoffHz);
DspStatus orv_design_hpfLpf24(int order, int sampleRate, int type, std::int32_t* out, void* work,
                              float cutoffHz);
DspStatus orv_design_hpfLpf16(int order, int sampleRate, int type, std::int16_t* out, void* work,
                              float cutoffHz);

// A parametric equaliser, scaled and quantised. Fails as `orv_design_biquadCascade` does.

DspStatus orv_design_peq32(const BiquadDesignRequest* request, std::int32_t* out, void* work);
DspStatus orv_design_peq24(const BiquadDesignRequest* request, std::int32_t* out, void* work);
DspStatus orv_design_peq16(const BiquadDesignRequest* request, std::int16_t* out, void* work);

// Rounds half away from zero and saturates. A value that is not finite becomes 0.

void orv_design_quantize32(const float* cascade, int order, std::int32_t* out);
void orv_design_quantize24(const float* cascade, int order, std::int32_t* out);
void orv_design_quantize16(const float* cascade, int order, std::int16_t* out);

// Sixteen bits are coarse enough to move a zero off 0 Hz or half the rate. These put it back.

void orv_design_fixHpfLpfSigns(int type, std::int16_t* words, int order);
void orv_design_fixPeqSigns16(const BiquadDesignRequest* request, std::int16_t* words);

}  // namespace orv
