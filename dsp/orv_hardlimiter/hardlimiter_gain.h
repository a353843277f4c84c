// The limiter's gain, frame by frame.
//
// The gain follows a straight ramp for as long as that carries no frame of the look-ahead past the
// threshold. When one would go over, the gain heads down instead, timed to arrive together with it.
#pragma once

#include "orv_hardlimiter/hardlimiter_peaks.h"

namespace orv {

struct GainRamp {
    float base = 0.0f;
    int step = 0;
    float slope = 0.0f;

    /// The gain so many frames from now.
    [[nodiscard]] float after(int frames) const { return static_cast<float>(step + frames) * slope + base; }
};

class LimiterGain {
public:
    /// Where the owner puts the levels of a block and of the look-ahead behind it.
    float* envelope() { return m_peaks.envelope(); }

    /// Writes the gains of that block, starting a new ramp of the given slope.
    void plan(int frames, int lookAhead, float slope, float* gains);

    /// A block has gone by unlimited.
    void interrupt() { m_peaks.interrupt(); }

    [[nodiscard]] float current() const { return m_gain; }

private:
    [[nodiscard]] bool risesAboveLastRamp(const GainRamp& ramp) const;
    int framesToPeak(GainRamp ramp, int frame, int lookAhead);

    PeakWindow m_peaks;
    GainRamp m_ramp;
    float m_gain = 1.0f;
    float m_smoothGain = 0.0f;
    int m_pending = 0;  ///< Frames until the peak that is being limited; the look-ahead when none is.
};

}  // namespace orv
