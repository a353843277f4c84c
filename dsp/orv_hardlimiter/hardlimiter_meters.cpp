/*
 * Boils each block down to a peak, a power and a bass share, and blends each with those of earlier
 * blocks. One call per block updates them all, and the low-pass state is kept between calls so
 * that the filter runs on without a break.
 */
#include "orv_hardlimiter/hardlimiter_meters.h"

#include <cmath>
#include <limits>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

constexpr float kMinRms = 0.01f;
constexpr float kSilentPower = 0x1p-19f;
constexpr float kBassHeavyRatio = 0.7f;
/// The peak average moves by 1 % a block at most, either way.
constexpr float kPeakAverageRise = 1.01f;
// About 1 / 1.01, so a fall undoes a rise.
constexpr float kPeakAverageFall = 0.99009f;

struct Energies {
    float left = 0.0f, right = 0.0f, mid = 0.0f, bass = 0.0f;
};

Energies sumEnergies(const StereoIo io, int frames, const BiquadCoefs& coefs, BiquadState& state) {
    Biquad lowPass(coefs, state);
    Energies sums;
    for (int i = 0; i < frames; ++i) {
        const float mid = (io.left[i] + io.right[i]) * 0.5f;
        const float bass = lowPass(mid);
        sums.left += io.left[i] * io.left[i];
        sums.right += io.right[i] * io.right[i];
        sums.mid += mid * mid;
        sums.bass += bass * bass;
    }
    lowPass.save(state);
    return sums;
}

}  // namespace

void LimiterMeters::measure(const StereoIo& io, const float* envelope, int frames,
                            const BiquadCoefs& lowPass) {
    followPeak(peakMagnitude(envelope, frames), frames);

    const auto length = static_cast<float>(frames);
    const Energies energy = sumEnergies(io, frames, lowPass, m_lpState);
    const float power = m_powers.add(larger(energy.left, energy.right) / length, frames);
    // A mean power of 0.04 is an RMS of 0.2 and gives 5.
    m_invRms = 1.0f / larger(std::sqrt(power), kMinRms);

    // Near silence counts as free of bass, which also avoids dividing 0 by 0 when the channels
    // cancel out.
    const float bassRatio = energy.mid / length <= kSilentPower ? 0.0f : energy.bass / energy.mid;
    m_bassRatio = {m_bassRatio[1], m_bassRatio[2], bassRatio};
}

// Shares of 1, 1 and 0 average 0.667 and fall short, so two blocks of pure bass after silence are
// not enough.
bool LimiterMeters::bassHeavy() const {
    return (m_bassRatio[0] + m_bassRatio[1] + m_bassRatio[2]) / 3.0f > kBassHeavyRatio;
}

void LimiterMeters::followPeak(float peak, int frames) {
    // A minute of silence would take the average to 0, from where no percentage lifts it again.
    const float lowest = larger(m_peakAverage * kPeakAverageFall, std::numeric_limits<float>::min());
    // From 0.5, a mean of 0.8 moves it to 0.505 and a mean of 0.1 to about 0.495.
    m_peakAverage = smaller(larger(m_peaks.add(peak, frames), lowest), m_peakAverage * kPeakAverageRise);
}

}  // namespace orv
