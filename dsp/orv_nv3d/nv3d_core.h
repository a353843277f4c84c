// The core of the virtual surround, with one of two paths chosen by its input mode:
//
//   matrix:     virtualiser -> space high-pass -> bass enhancer -> Sheen and Apex
//   stereo 3D:  bass taken aside -> 3D stereo -> bass added back -> Sheen and Apex
//
// The virtualiser splits the pair into centre and difference, colours the difference once as sound
// from the sides and once as sound from behind, and mixes all three back onto the two speakers.
//
// No latency. Scratch: 7 floats per frame.
#pragma once

#include <cstdint>

#include "orv_common/filters.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_lrhd/lrhd.h"
#include "orv_nv3d/space_hpf.h"
#include "orv_orv3d/orv3d.h"

namespace orv {

struct Nv3dCoreFilters;
struct Nv3dCoreWork;

enum Nv3dInputMode : std::int32_t {
    kNv3dInputStereo3d = 3,
    kNv3dInputMatrix = 259,  ///< Any unknown input mode counts as this one.
};

/// The virtualiser's balance of centre, sides and rear.
struct Nv3dLevels {
    float difference = 0.63f;
    float centre = 0.355f;
    float rear = 0.355f;
    float mix1 = 0.5f;   ///< The whole difference signal's share of the front stage.
    float mix2 = 1.41f;  ///< The share of its low band.
};

struct Nv3dCoreControls {
    std::int32_t enable = 1;
    float inputGain = 0.5f;
    float outputGain = 1.0f;
    float bypassGain = 1.0f;
    std::int32_t virtualiserFlag = 1;  ///< Exactly 1 runs the virtualiser, or the 3D stereo on its path.
    std::int32_t inputMode = kNv3dInputMatrix;
    Nv3dLevels levels;
    float ambiraLevel = 0.6f;    ///< The rear stage is boosted by 1 + this.
    float analysisLevel = 1.0f;  ///< 1..2.5 on both difference paths, from the owner's adaptive stage.
    float surroundLevel = 1.0f;  ///< Raises the front difference path and lowers the direct sound.
};

struct Nv3dCore : Nv3dCoreControls {
    const Nv3dCoreFilters* filters = nullptr;
    Nv3dCoreWork* work = nullptr;
    LevelFilter* voiceLift = nullptr;
    Orv3dObject* orv3d = nullptr;
    LrhdObject* lrhd = nullptr;
    BiquadLevelFilter* sheenLeft = nullptr;
    BiquadLevelFilter* sheenRight = nullptr;
    LevelFilter* apexLeft = nullptr;
    LevelFilter* apexRight = nullptr;
    SpaceHpfObject* spaceHpf = nullptr;

    void setSheenEnable(std::int32_t on) { sheenLeft->enable = sheenRight->enable = on; }
    void setApexEnable(std::int32_t on) { apexLeft->enable = apexRight->enable = on; }

    [[nodiscard]] bool hasRate() const { return filters != nullptr; }
};

DspStatus orv_nv3d_createCore(Nv3dCore** out, void* workspace, DspAllocator allocator, void* user);
void orv_nv3d_setCoreDefaults(Nv3dCore* core);

DspStatus orv_nv3d_initCore48k(Nv3dCore* core);
DspStatus orv_nv3d_initCore44k(Nv3dCore* core);
DspStatus orv_nv3d_initCore32k(Nv3dCore* core);

DspStatus orv_nv3d_processCore(Nv3dCore* core, const StereoIo* in, const StereoIo* out, int frames,
                               void* scratch);

}  // namespace orv
