// 3D stereo: widens the image by shaping the difference of the channels and mixing it back with
// their sum.
//
//   stereo           L, R = centre (L + R) +- space * spatial(L - R)
//   single speaker   L = R = allPass(L + R) + space * threeBands(L - R)
//   mono             a phase network makes up the difference that the source lacks
//
// No latency, no scratch.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

enum Orv3dMode : std::int32_t { kOrv3dMono = 0, kOrv3dSingleSpeaker = 1, kOrv3dStereo = 2 };

/// The filters of one sample rate.
struct Orv3dTuning {
    std::array<BiquadCoefs, 4> spatialVariant;  ///< For choice 3, 2, 1 and 0.
    FirstOrderCoefs shelf;
    FirstOrderCoefs sumAllPass;
    BiquadCoefs band1, band2, band3;
};

struct Orv3dState {
    BiquadState spatial;
    float shelf;
    float sumAllPass;
    std::array<float, 6> bands;  ///< Two words for each band, or the phase network of the mono mode.
};

struct Orv3dControls {
    std::int32_t enable = 1;
    float inputGain = 1.0f, outputGain = 1.0f, bypassGain = 1.0f;
    std::int32_t coefSelect0 = 1;  ///< Bit 0 of the choice of spatial filter, read by the rate init.
    float spaceLevel = 0.8f;
    float centerLevel = 0.5f;
    std::int32_t coefSelect1 = 0;  ///< Bit 1. When set, the single-speaker mode plays as stereo.
    std::int32_t mode = kOrv3dStereo;
    float spaceCompensation = 0.597f;  ///< Follows `spaceLevel`, for the owner's use.
};

struct Orv3dObject : Orv3dControls {
    const BiquadCoefs* spatial = nullptr;
    const Orv3dTuning* tuning = nullptr;
    Orv3dState* state = nullptr;

    /// 0..1, else `kDspOutOfRange`. Also derives `spaceCompensation`.
    DspStatus setSpaceLevel(float value);

    [[nodiscard]] bool playsSingleSpeaker() const { return mode == kOrv3dSingleSpeaker && !coefSelect1; }

    [[nodiscard]] bool hasRate() const { return tuning != nullptr; }
};

DspStatus orv_orv3d_create(Orv3dObject** out, void* workspace, DspAllocator allocator, void* user);

/// Each starts from silence.
DspStatus orv_orv3d_init48k(Orv3dObject* stereo3d);
DspStatus orv_orv3d_init44k(Orv3dObject* stereo3d);
DspStatus orv_orv3d_init32k(Orv3dObject* stereo3d);

DspStatus orv_orv3d_process(Orv3dObject* stereo3d, const StereoIo* in, const StereoIo* out, int frames,
                            void* scratch);

std::uint8_t orv_orv3d_getVersion(std::int32_t index);

}  // namespace orv
