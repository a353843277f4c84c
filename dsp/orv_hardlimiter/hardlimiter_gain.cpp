#include "orv_hardlimiter/hardlimiter_gain.h"

#include <algorithm>

#include "orv_common/lanes.h"

namespace orv {
namespace {

constexpr float kThreshold = 0.985f;

}  // namespace

/// Frames that the last ramp was found to clear may not be safe under a higher one.
bool LimiterGain::risesAboveLastRamp(const GainRamp& ramp) const {
    return m_ramp.after(2) < ramp.after(1) ||
           (m_pending > 2 && m_ramp.after(m_pending) < ramp.after(m_pending - 1));
}

/// The look-ahead when nothing goes over.
int LimiterGain::framesToPeak(GainRamp ramp, int frame, int lookAhead) {
    const float* levels = envelope();
    const auto goesOver = [=](int position) {
        return ramp.after(position - frame + 1) * levels[position] > kThreshold;
    };

    // A sweep in lanes settles most cases for less than it takes to bring the peaks up to date.
    int overs = 0;
    for (int position = frame; position < frame + lookAhead; ++position) overs += goesOver(position);
    if (overs == 0) {
        m_peaks.clearMark();
        return lookAhead;
    }
    return m_peaks.findFirst(frame, goesOver).value_or(frame + lookAhead) - frame;
}

void LimiterGain::plan(int frames, int lookAhead, float slope, float* gains) {
    const float* levels = envelope();
    m_peaks.beginBlock(lookAhead);
    m_pending = std::min(m_pending, lookAhead);
    GainRamp ramp{m_gain, 0, slope};
    const bool steeper = m_pending > 0 && risesAboveLastRamp(ramp);
    if (steeper) m_peaks.clearMark();

    int pending = m_pending;
    float gain = m_gain;
    float smoothGain = m_smoothGain;
    for (int i = 0; i < frames; ++i) {
        // One frame is watched: the peak that is being limited, or else the newest of the look-ahead.
        // The rest get a look once that peak is dealt with, and when a steeper ramp sets in.
        const bool over = pending > 0 && ramp.after(pending) * levels[i + pending - 1] > kThreshold;
        const bool dealtWith = !over && pending != lookAhead;
        pending = over ? pending - 1 : lookAhead;
        if (dealtWith || (steeper && i == 0)) pending = std::min(pending, framesToPeak(ramp, i, lookAhead));

        if (pending == lookAhead) {
            ++ramp.step;
            gain = ramp.after(0);
        } else {
            gain -= magnitude(kThreshold - gain) / static_cast<float>(pending + 1);
            ramp = {gain, 0, slope};
        }
        smoothGain = 0.97f * smoothGain + 0.03f * gain;
        gains[i] = smoothGain;

        // A frame that still ends up past full scale costs the following ones a little more.
        if (levels[i] * gain > 1.0f) gain *= 0.99f;
    }

    m_peaks.endBlock(frames);
    m_ramp = ramp;
    m_pending = pending;
    m_gain = gain;
    m_smoothGain = smoothGain;
}

}  // namespace orv
