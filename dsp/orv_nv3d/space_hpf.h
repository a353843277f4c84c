// The space high-pass: takes the bass out of the side signal and leaves the mid signal alone, so
// widening never asks a small speaker for antiphase bass and centred bass keeps its level.
//
// No latency, no scratch.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/cascade.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

enum SpaceHpfPreset : std::int32_t {
    kSpaceHpf80Hz,
    kSpaceHpf120Hz,
    kSpaceHpf200Hz,
    kSpaceHpf240Hz,
    kSpaceHpf300Hz,
    kSpaceHpf400Hz,
    kSpaceHpf500Hz,
    kSpaceHpf600Hz,
    kSpaceHpf800Hz,
    kSpaceHpfCustom,
};

inline constexpr std::array<int, kSpaceHpfCustom> kSpaceHpfCutoffsHz{80,  120, 200, 240, 300,
                                                                     400, 500, 600, 800};

using SpaceHpfRecord = CascadeCoefs<1>;
using SpaceHpfPresets = std::array<SpaceHpfRecord, kSpaceHpfCutoffsHz.size()>;

struct SpaceHpfObject {
    std::int32_t enable = 1;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float bypassGain = 1.0f;
    std::int32_t preset = kSpaceHpf80Hz;
    const float* selected = nullptr;  ///< Null, and transparent, while a fixed preset awaits the rate init.
    SpaceHpfRecord custom = kIdentityCascade;  ///< The owner's; read anew on every block.
    const SpaceHpfPresets* presets = nullptr;
    IirCascade* cascade = nullptr;

    [[nodiscard]] bool hasRate() const { return presets != nullptr; }
};

DspStatus orv_nv3d_createSpaceHpf(SpaceHpfObject** out, void* workspace, DspAllocator allocator, void* user);

DspStatus orv_nv3d_initSpaceHpf48k(SpaceHpfObject* hpf);
DspStatus orv_nv3d_initSpaceHpf44k(SpaceHpfObject* hpf);
DspStatus orv_nv3d_initSpaceHpf32k(SpaceHpfObject* hpf);

/// `kDspOutOfRange` for no `SpaceHpfPreset`. The filter keeps its state across a change.
DspStatus orv_nv3d_selectSpaceHpf(SpaceHpfObject* hpf, std::int32_t preset);

DspStatus orv_nv3d_spaceHpfProcess(SpaceHpfObject* hpf, const StereoIo* io, int frames);

}  // namespace orv
