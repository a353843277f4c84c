// The filters of the Lowra HD bass enhancer, for a speaker whose response ends at a given frequency.
#pragma once

#include "orv_common/types.h"

namespace orv {

/// y = c0 x + s; s = c1 y + c0 x. Unity gain at 0 Hz.
struct LrhdLowPassCoefs {
    float c0, c1;
};

/// y = b x + s0; s0 = a1 y + s1; s1 = a2 y - b x. The design makes b negative.
struct LrhdResonatorCoefs {
    float b, a1, a2;
};

/// The low-pass that takes out the bass, and the two parallel resonators that it excites.
struct LrhdResonatorSet {
    LrhdLowPassCoefs lowPass;
    LrhdResonatorCoefs resonator1;  ///< Just above the speaker's limit.
    LrhdResonatorCoefs resonator2;  ///< Among the first harmonics.
};

struct LrhdCustomCoefs {
    LrhdResonatorSet audio;
    LrhdResonatorSet analysis;
    CascadeCoefs<1> clarityAllPass;
};

static_assert(sizeof(LrhdCustomCoefs) == 22 * sizeof(float));

void orv_design_lrhdResonators(int sampleRate, LrhdResonatorSet* out, double sizeHz);

/// An all-pass that would not lie below half the rate becomes the identity.
void orv_design_lrhdCustomSize(int sampleRate, LrhdCustomCoefs* out, double audioSizeHz,
                               double analysisSizeHz);

}  // namespace orv
