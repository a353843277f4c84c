// The biquad designer: one second-order section for each band of a parametric equaliser.
#pragma once

#include <cstdint>

#include "orv_common/types.h"

namespace orv {

/// A band of any other type leaves the sound unchanged.
enum BandType : std::int32_t {
    kBandPeaking = 0,  ///< A cut mirrors the boost of the same size.
    kBandLowShelf = 1,
    kBandHighShelf = 2,
    kBandLowPass = 3,   ///< The gain is that at the corner; q is not used.
    kBandHighPass = 4,  ///< Likewise.
    kBandBandPass = 5,
    kBandAllPass = 6,
    kBandNotch = 7,  ///< The gain is not used.
    kBandCookbookPeaking = 8,
    kBandGain = 9,
};

struct BiquadBandSpec {
    std::int32_t type;  ///< A `BandType`.
    float freqHz;
    float q;  ///< The slope, for a shelf.
    float gainDb;
    std::int32_t invert;  ///< Non-zero flips the polarity.
};

struct BiquadDesignRequest {
    std::int32_t count;
    const BiquadBandSpec* bands;
    std::int32_t sampleRate;
};

/// `BiquadCoefs` before they are rounded to float.
struct PreciseBiquad {
    double b0, b1, b2, a1, a2;

    [[nodiscard]] BiquadCoefs rounded() const;
};

/// The band must lie below half the rate.
PreciseBiquad designBand(const BiquadBandSpec& band, int sampleRate);

/// Writes a section per band and a gain of 1. A band that is not below half the rate stops the design
/// with `kDspOutOfRange`; the sections before it stay written.
DspStatus orv_design_biquadCascade(const BiquadDesignRequest* request, float* out);

}  // namespace orv
