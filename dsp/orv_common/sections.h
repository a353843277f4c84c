// Filter sections that step one sample at a time, for fusing several passes into one loop.
//
// A section lives on the stack for one block: build it from its coefficients and stored state, call
// it once per sample, then save the state, which applies the denormal guard. `Sample` is float, or
// `Lanes` to run up to four filters at once. A recurrence waits for its own last output, so sections
// that share a loop overlap and cost little more than one.
#pragma once

#include <cmath>

#include "orv_common/lanes.h"
#include "orv_common/types.h"

namespace orv {

/// The denormal guard for a recursive state, applied once at the end of each block.
inline float flushTiny(float state) { return std::fabs(static_cast<double>(state)) < 1e-15 ? 0.0f : state; }

/// Second order, transposed direct form II.
template <class Sample>
struct BiquadSection {
    Sample b0{}, b1{}, b2{}, a1{}, a2{};
    Sample s1{}, s2{};

    Sample operator()(Sample x) {
        const Sample y = b0 * x + s1;
        s1 = b1 * x + s2 + a1 * y;
        s2 = a2 * y + b2 * x;
        return y;
    }
};

/// First order, transposed direct form II.
template <class Sample>
struct FirstOrderSection {
    Sample b0{}, b1{}, a1{};
    Sample s{};

    Sample operator()(Sample x) {
        const Sample y = b0 * x + s;
        s = a1 * y + b1 * x;
        return y;
    }
};

struct Biquad : BiquadSection<float> {
    Biquad(const BiquadCoefs& c, const BiquadState& state)
        : BiquadSection(BiquadSection{c.b0, c.b1, c.b2, c.a1, c.a2, state.s1, state.s2}) {}

    void save(BiquadState& state) const { state = {flushTiny(s1), flushTiny(s2)}; }
};

struct FirstOrder : FirstOrderSection<float> {
    FirstOrder(const FirstOrderCoefs& c, float state)
        : FirstOrderSection(FirstOrderSection{c.b0, c.b1, c.a1, state}) {}

    void save(float& state) const { state = flushTiny(s); }
};

/// Up to four biquads. A lane that was never loaded outputs 0.
struct BiquadLanes : BiquadSection<Lanes> {
    BiquadLanes() = default;

    /// One filter on the two channels of a frame.
    BiquadLanes(const BiquadCoefs& c, const BiquadState& left, const BiquadState& right) {
        load(0, c, left);
        load(1, c, right);
    }

    void load(int lane, const BiquadCoefs& c, const BiquadState& state) {
        b0[lane] = c.b0;
        b1[lane] = c.b1;
        b2[lane] = c.b2;
        a1[lane] = c.a1;
        a2[lane] = c.a2;
        s1[lane] = state.s1;
        s2[lane] = state.s2;
    }

    void saveLane(int lane, BiquadState& state) const { state = {flushTiny(s1[lane]), flushTiny(s2[lane])}; }

    void save(BiquadState& left, BiquadState& right) const {
        saveLane(0, left);
        saveLane(1, right);
    }
};

/// Up to four first-order sections. A lane that was never loaded outputs 0.
struct FirstOrderLanes : FirstOrderSection<Lanes> {
    FirstOrderLanes() = default;

    /// One filter on the two channels of a frame.
    FirstOrderLanes(const FirstOrderCoefs& c, float left, float right) {
        load(0, c, left);
        load(1, c, right);
    }

    void load(int lane, const FirstOrderCoefs& c, float state) {
        b0[lane] = c.b0;
        b1[lane] = c.b1;
        a1[lane] = c.a1;
        s[lane] = state;
    }

    void saveLane(int lane, float& state) const { state = flushTiny(s[lane]); }

    void save(float& left, float& right) const {
        saveLane(0, left);
        saveLane(1, right);
    }
};

}  // namespace orv
