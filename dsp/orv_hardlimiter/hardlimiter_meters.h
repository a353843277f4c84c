// What the limiter knows about the recent past: how loud it was, how high it peaked, how much was bass.
#pragma once

#include <array>
#include <numeric>

#include "orv_hardlimiter/hardlimiter.h"

namespace orv {

/// The mean of one value per block, over as many blocks as fit into `Span` frames.
template <int Span>
class BlockAverage {
public:
    float add(float value, int frames) {
        const int blocks = Span / frames;
        m_ring[m_next] = value;
        if (++m_next >= blocks) m_next = 0;
        return std::accumulate(m_ring.begin(), m_ring.begin() + blocks, 0.0f) / static_cast<float>(blocks);
    }

private:
    std::array<float, Span / kLimiterMinFrames> m_ring{};
    int m_next = 0;
};

class LimiterMeters {
public:
    /// Takes in one block of the delayed sound, and its envelope.
    void measure(const StereoIo& io, const float* envelope, int frames, const BiquadCoefs& lowPass);

    /// The mean of the recent blocks' peaks, moving by 1 % a block at most.
    [[nodiscard]] float peakAverage() const { return m_peakAverage; }
    /// The gain that would bring the louder channel's RMS level to full scale, 100 at most.
    [[nodiscard]] float invRms() const { return m_invRms; }
    [[nodiscard]] bool bassHeavy() const;

private:
    void followPeak(float peak, int frames);

    BlockAverage<12800> m_peaks;
    BlockAverage<7680> m_powers;
    float m_peakAverage = 1.0f;
    float m_invRms = 1.0f;
    BiquadState m_lpState{};
    std::array<float, 3> m_bassRatio{};  ///< The low band's share of the energy, oldest block first.
};

}  // namespace orv
