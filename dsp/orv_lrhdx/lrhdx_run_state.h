// The bass chain's running state, and the steps of the chain that work on it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "orv_common/levelling.h"
#include "orv_lrhdx/lrhdx.h"

namespace orv {

/// Mono mode keeps the mid signal's state in the left channel's.
struct LrhdxChannel {
    BlockRing<float, 10> inputPeaks;
    std::array<BiquadState, 2> lowpass{};
    float rateShelf = 0.0f;
    BiquadState filterA{}, filterB{};
    LookAheadLine delay1{};
    float filterC = 0.0f;
    LookAheadLine delay2{};
    /// The first-order section's, then the biquads'.
    std::array<BiquadState, 1 + kLrhdxMaxHighPassOrder / 2> highpass{};
    std::array<float, kLrhdxLatencyFrames> dryDelay{};
};

struct LrhdxGainStage {
    float target = 1.0f;
    float ramp = 3.0f;
    PeakHold hold;
    float smoothed = 1.0f;  ///< The gain that is applied.
};

struct LrhdxRunState {
    std::array<LrhdxChannel, 2> channels;
    LrhdxPeakShape shapeA{}, shapeB{};
    LrhdxShelfShape shapeC{};
    float normaliserLevel = 0.0f;  ///< The smoothed input peak, as a share of the normaliser's target.

    LrhdxGainStage stage1;
    BlockRing<float, 20> stage1Peaks;
    BlockRing<std::int32_t, 40> peakCounts;
    FadingHistory history;  ///< Of `normaliserLevel`.

    LrhdxGainStage stage2;
    BlockRing<float, 50> stage2Peaks;
    float temporalFactor = 1.0f;
};

/// A block of the signal that is being enhanced: the two channels, or the mid signal. The mid signal poses
/// as a pair whose sides share one buffer and one state, so that the same frame loops serve both modes.
struct LrhdxBus {
    StereoIo io;
    int frames;
    std::span<LrhdxChannel> channels;

    [[nodiscard]] bool isMono() const { return channels.size() == 1; }
    [[nodiscard]] LrhdxChannel& left() const { return channels.front(); }
    [[nodiscard]] LrhdxChannel& right() const { return channels.back(); }

    /// Calls `visit(samples, state)` for each channel that there really is.
    template <class Visit>
    void forEachChannel(Visit visit) const {
        visit(io.left, left());
        if (!isMono()) visit(io.right, right());
    }
};

/// Works off the dirty flags.
void lrhdxRetune(LrhdxState& chain);

/// The normaliser, the band mix and the two peaks. `work` holds two channels.
void lrhdxShapeBass(LrhdxState& chain, const LrhdxBus& bus, float* work);

/// The two gain stages and the shelf between them. `work` holds `kLookAheadFrames` more than one channel.
void lrhdxRunGainStages(LrhdxState& chain, const LrhdxBus& bus, float* work);

}  // namespace orv
