// The adaptive stage of the NV3D mode: its running state, its delay network and its analysis.
#pragma once

#include "orv_common/types.h"
#include "orv_nv3d/nv3d.h"
#include "orv_nv3d/nv3d_ring.h"

namespace orv {

/// Sums of squares over the present analysis frame.
struct Nv3dEnergies {
    float sum, difference, right, left;
};

/// One channel of the delay network.
struct Nv3dChannel {
    Nv3dRing input, feedback;
    int fixedRead = 0;  ///< One analysis frame behind the input ring's write position.
    BiquadState shelf{};
};

struct Nv3dWork {
    Nv3dEnergies energies{};
    int framePosition = 0;
    Nv3dChannel left, right;
    float sumLevel = 0.0f;
    BiquadState premix1{}, premix2{};
};

/// Empties the work and sets the network to the delays of a balanced input. Needs the rate's tuning.
void orv_nv3d_reset(Nv3dObject& nv3d);

/// Runs the network over a block in place, and the analysis whenever one of its frames is complete.
/// `areas` holds two floats per frame.
void orv_nv3d_frameLoop(Nv3dObject& nv3d, const StereoIo& io, int frames, float* areas);

/// Turns the frame's energies into the gains and delays of the next frame.
void orv_nv3d_analyseFrame(Nv3dObject& nv3d);

/// The level that the core gives its difference paths: more for an input that is wide already.
float nv3dAnalysisLevel(float widthRatio);

}  // namespace orv
