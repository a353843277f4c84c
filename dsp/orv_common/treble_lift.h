// Voice Lift, Apex and Sheen: each adds a high-passed copy of a signal back onto it, at a level.
//
// The functions add nothing, and leave a filter's state alone, while that filter is disabled. A
// source may be its own target. `work` holds one float per frame.
#pragma once

#include "orv_common/filters.h"
#include "orv_common/sections.h"
#include "orv_common/types.h"

namespace orv {

struct TrebleLiftRecords {
    FirstOrderCoefs presence;  ///< Voice Lift and Apex: a high-pass that levels off at +6 dB.
    BiquadCoefs sheen;         ///< A second-order high-pass, 3 dB down near 3 kHz.
};

inline constexpr TrebleLiftRecords kTrebleLift48k{
    {1.90504766f, -1.90504766f, 0.909571111f},
    {0.816104472f, -1.63220894f, 0.816104472f, 1.62367117f, -0.640746832f}};
inline constexpr TrebleLiftRecords kTrebleLift44k{
    {1.89744771f, -1.89744771f, 0.901953161f},
    {0.802387357f, -1.60477471f, 0.802387357f, 1.59531248f, -0.615221083f}};
inline constexpr TrebleLiftRecords kTrebleLift32k{
    {1.86281645f, -1.86281645f, 0.867239654f},
    {0.740911424f, -1.48182285f, 0.740911424f, 1.47347248f, -0.50851512f}};

void addLift(LevelFilter& filter, const float* source, float* target, int frames, float* work);
void addLift(BiquadLevelFilter& filter, const float* source, float* target, int frames, float* work);

void addLift(LevelFilter& left, LevelFilter& right, const StereoIo& source, const StereoIo& target,
             int frames, float* work);
void addLift(BiquadLevelFilter& left, BiquadLevelFilter& right, const StereoIo& source,
             const StereoIo& target, int frames, float* work);

/// The sections of a left and a right filter side by side, each with its own coefficients and state.
template <class Sections, class Filter>
Sections pairedSections(const Filter& left, const Filter& right) {
    Sections sections;
    sections.load(0, *left.coefs, left.state);
    sections.load(1, *right.coefs, right.state);
    return sections;
}

/// Gives both channels one level in 0..1; any other is refused with `kDspOutOfRange`.
template <class Filter>
DspStatus setLiftLevel(Filter& left, Filter& right, float level) {
    if (!isUnitLevel(level)) return kDspOutOfRange;
    left.level = right.level = level;
    return kDspOk;
}

}  // namespace orv
