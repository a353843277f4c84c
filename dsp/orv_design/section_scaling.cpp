/*
 * Measures how large the signal can get inside a biquad cascade and spreads the gain to suit. A
 * unit impulse runs through the sections in passes of 128 frames, and each section's output and
 * two states add their magnitudes to its three sums, the largest of which is its norm. Each
 * numerator is then divided by the ratio of its section's norm to the one before, and the last
 * norm becomes the cascade's gain. The work area holds states, buffers and sums, in that order.
 */
#include "orv_design/section_scaling.h"

#include <algorithm>
#include <cmath>

#include "orv_common/sections.h"

namespace orv {
namespace {

constexpr int kMinPasses = 11;
/// Over 40 s of sound: more than any usable filter rings, and the end for one that never decays.
constexpr int kMaxPasses = 16384;
constexpr float kDecayedSum = 1.28e-10f;

/// Follows an impulse through the cascade, summing magnitudes at each section's output and two states.
class ImpulseProbe {
public:
    ImpulseProbe(const float* cascade, int nSections, float* work)
        : m_cascade(cascade),
          m_nSections(nSections),
          m_states(work),
          m_signal(m_states + kStates * nSections),
          m_sums(m_signal + kNodes * kScalingPassFrames) {
        std::fill_n(work, sectionScalingFloats(nSections), 0.0f);
    }

    void runUntilDecayed() {
        for (int pass = 1; pass <= kMaxPasses; ++pass) {
            std::fill_n(m_signal, kScalingPassFrames, 0.0f);
            // Later passes feed in silence, and the states that runSection saves carry the ringing
            // across.
            if (pass == 1) m_signal[0] = 1.0f;
            float outputSum = 0.0f;
            for (int k = 0; k < m_nSections; ++k) outputSum = runSection(k);
            // Only the last section's output decides. The negated test lets a NaN sum end the run
            // too, where a plain <= would go on to the last pass.
            if (pass >= kMinPasses && !(outputSum > kDecayedSum)) return;
        }
    }

    /// The most that any node of the section can reach for an input within -1..1.
    [[nodiscard]] float norm(int section) const {
        const float* sums = m_sums + kNodes * section;
        return *std::max_element(sums, sums + kNodes);
    }

private:
    static constexpr int kStates = 2;
    static constexpr int kNodes = 1 + kStates;

    /// Returns the sum of this pass's output.
    float runSection(int section) {
        float* state = m_states + kStates * section;
        float* trace1 = m_signal + kScalingPassFrames;
        float* trace2 = trace1 + kScalingPassFrames;
        Biquad biquad(cascadeSection(m_cascade, section), {state[0], state[1]});
        for (int i = 0; i < kScalingPassFrames; ++i) {
            m_signal[i] = biquad(m_signal[i]);
            trace1[i] = biquad.s1;
            trace2[i] = biquad.s2;
        }
        state[0] = biquad.s1;
        state[1] = biquad.s2;

        const float outputSum = orv_design_absSum128(m_signal);
        float* sums = m_sums + kNodes * section;
        sums[0] += outputSum;
        sums[1] += orv_design_absSum128(trace1);
        sums[2] += orv_design_absSum128(trace2);
        return outputSum;
    }

    const float* m_cascade;
    int m_nSections;
    // The three work pointers are declared in the order in which the constructor derives each from
    // the one before.
    float* m_states;
    float* m_signal;
    float* m_sums;
};

}  // namespace

float orv_design_absSum128(const float* samples) {
    float sum = 0.0f;
    for (int i = 0; i < kScalingPassFrames; ++i) sum += std::fabs(samples[i]);
    return sum;
}

void orv_design_sectionScaling(float* cascade, int nSections, float* work) {
    if (nSections < 0) return;
    ImpulseProbe probe(cascade, nSections, work);
    probe.runUntilDecayed();
    for (int k = 0; k < nSections; ++k) {
        // The norms are all tested before the first write, so a rejected cascade keeps its
        // coefficients and gain.
        if (!std::isnormal(probe.norm(k))) return;
    }

    float previousNorm = 1.0f;
    for (int k = 0; k < nSections; ++k) {
        // For norms of 4 and then 6 the numerators are divided by 4 and by 1.5, and the gain
        // becomes 6, the product of the two.
        const float rise = probe.norm(k) / previousNorm;
        const BiquadCoefs c = cascadeSection(cascade, k);
        setCascadeSection(cascade, k, {c.b0 / rise, c.b1 / rise, c.b2 / rise, c.a1, c.a2});
        previousNorm = probe.norm(k);
    }
    setCascadeGain(cascade, nSections, previousNorm);
}

}  // namespace orv
