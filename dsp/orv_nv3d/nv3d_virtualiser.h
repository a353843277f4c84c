// The virtualiser of the core's matrix path: a passive decode, a front stage and a rear stage.
#pragma once

#include "orv_common/types.h"
#include "orv_nv3d/nv3d_core.h"

namespace orv {

/// The virtualiser's six first-order filters, all on the difference signal.
template <class T>
struct Nv3dSections {
    T rumble;        ///< High-pass at 48 Hz, ahead of the next two.
    T frontLow;      ///< Low-pass at 199 Hz.
    T frontHigh;     ///< High-pass at 6.7 kHz.
    T rearHighPass;  ///< At 13 kHz; with the next one it forms a band of treble.
    T rearLowPass;   ///< At 8.8 kHz.
    T rearLow;       ///< Low-pass at 950 Hz.
};

struct Nv3dCoreFilters : Nv3dSections<FirstOrderCoefs> {};
struct Nv3dCoreWork : Nv3dSections<float> {};

/// In place, with the core's levels and its Voice Lift.
void nv3dVirtualise(Nv3dCore& core, StereoIo io, int frames);

}  // namespace orv
