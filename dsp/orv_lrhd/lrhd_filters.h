// The enhancer's filters, stepping one frame at a time. Their lanes are {left, right, left, right}.
#pragma once

#include "orv_common/sections.h"
#include "orv_design/lrhd_design.h"
#include "orv_lrhd/lrhd_state.h"

namespace orv {

inline Lanes channelLanes(float left, float right) { return Lanes{left, right, left, right}; }

struct LrhdLowPass : FirstOrderLanes {
    LrhdLowPass(const LrhdLowPassCoefs& coefs, float left, float right) {
        b0 = b1 = splat(coefs.c0);
        a1 = splat(coefs.c1);
        s = channelLanes(left, right);
    }
};

/// Two resonators in parallel: the first in the lower lanes, the second in the upper.
class LrhdResonatorPair {
public:
    using State = LrhdChannelState::Resonators;

    LrhdResonatorPair(const LrhdResonatorSet& set, const State& left, const State& right)
        : m_b(halves(set.resonator1.b, set.resonator2.b)),
          m_a1(halves(set.resonator1.a1, set.resonator2.a1)),
          m_a2(halves(set.resonator1.a2, set.resonator2.a2)),
          m_s1{left[0].s1, right[0].s1, left[1].s1, right[1].s1},
          m_s2{left[0].s2, right[0].s2, left[1].s2, right[1].s2} {}

    Lanes operator()(Lanes x) {
        const Lanes y = m_b * x + m_s1;
        m_s1 = m_a1 * y + m_s2;
        m_s2 = m_a2 * y - m_b * x;
        return y + pick<2, 3, 0, 1>(y);
    }

    void save(State& left, State& right) const {
        left = {laneState(0), laneState(2)};
        right = {laneState(1), laneState(3)};
    }

private:
    static Lanes halves(float lower, float upper) { return Lanes{lower, lower, upper, upper}; }

    [[nodiscard]] BiquadState laneState(int lane) const {
        return {flushTiny(m_s1[lane]), flushTiny(m_s2[lane])};
    }

    Lanes m_b, m_a1, m_a2;
    Lanes m_s1, m_s2;
};

struct LrhdEnvelope {
    Lanes attack, release;
    Lanes level;

    Lanes operator()(Lanes x) {
        // Attack is the smaller factor, so the larger product is always that of the right direction.
        const Lanes input = magnitude(x);
        const Lanes lag = level - input;
        level = larger(lag * attack, lag * release) + input;
        return level;
    }

    void save(float& left, float& right) const {
        left = flushTiny(level[0]);
        right = flushTiny(level[1]);
    }
};

/// Blends in a phase-shifted copy, which thins out the range above the resonators where bass turns muddy.
struct LrhdClarity {
    BiquadLanes allPass;
    float allPassGain;
    float wet, dry;

    Lanes operator()(Lanes x) { return allPass(x) * allPassGain * wet + x * dry; }
};

}  // namespace orv
