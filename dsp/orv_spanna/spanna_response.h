// The fixed filter of the spectral widening.
#pragma once

#include <array>

#include "orv_spanna/spanna.h"

namespace orv {

inline constexpr int kSpannaFftLength = 2 * kSpannaBlockFrames;

/// One complex gain per bin, packed like the spectrum that it multiplies.
using SpannaResponse = std::array<float, kSpannaFftLength>;

/// An inverting filter of about -6 dB with a gentle lift above 7 kHz. Its 65 taps are the most that
/// overlap-save can take at this block length.
SpannaResponse spannaDesignResponse(int sampleRate);

}  // namespace orv
