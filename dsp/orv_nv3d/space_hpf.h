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

/// The cut-offs of presets 0..8. The preset after them plays the custom record.
inline constexpr std::array kSpaceHpfCutoffsHz{80, 120, 200, 240, 300, 400, 500, 600, 800};
inline constexpr std::int32_t kSpaceHpf80Hz = 0, kSpaceHpf120Hz = 1, kSpaceHpf200Hz = 2;
inline constexpr std::int32_t kSpaceHpfCustom = kSpaceHpfCutoffsHz.size();

using SpaceHpfRecord = CascadeCoefs<1>;
using SpaceHpfPresets = std::array<SpaceHpfRecord, kSpaceHpfCutoffsHz.size()>;

struct SpaceHpfObject {
    std::int32_t enable = 1;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float bypassGain = 1.0f;
    std::int32_t preset = 0;
    const float* selected = nullptr;  ///< Null, and transparent, while a fixed preset awaits the rate init.
    SpaceHpfRecord custom{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};  ///< The owner's; read anew on every block.
    const SpaceHpfPresets* presets = nullptr;
    IirCascade* cascade = nullptr;
};

DspStatus orv_nv3d_createSpaceHpf(SpaceHpfObject** out, void* workspace, DspAllocator allocator, void* user);

DspStatus orv_nv3d_initSpaceHpf48k(SpaceHpfObject* hpf);
DspStatus orv_nv3d_initSpaceHpf44k(SpaceHpfObject* hpf);
DspStatus orv_nv3d_initSpaceHpf32k(SpaceHpfObject* hpf);

/// `kDspOutOfRange` outside 0..`kSpaceHpfCustom`. The filter keeps its state across a change.
DspStatus orv_nv3d_selectSpaceHpf(SpaceHpfObject* hpf, std::int32_t preset);

DspStatus orv_nv3d_spaceHpfProcess(SpaceHpfObject* hpf, const StereoIo* io, int frames);

}  // namespace orv
