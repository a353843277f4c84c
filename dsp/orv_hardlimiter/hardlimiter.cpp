/*
 * Delays, levels and clips each block, in place on the output buffers once the input is copied
 * there. The levels of the delay lines and of the new block together form an envelope, which shows
 * the gain what is about to come out. The meters run first, as their readings set the slope of the
 * gain's ramp and the drive of the soft clip. Delay lines, meters and gain carry over from block
 * to block in one state.
 */
#include "orv_hardlimiter/hardlimiter.h"

#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "orv_common/kernels.h"
#include "orv_common/lanes.h"
#include "orv_hardlimiter/hardlimiter_gain.h"
#include "orv_hardlimiter/hardlimiter_meters.h"

namespace orv {

struct HardLimiterState {
    std::array<float, kLimiterMaxLookAhead> delayLeft{}, delayRight{};  ///< Oldest sample first.
    LimiterMeters meters;
    LimiterGain gain;
};

namespace {

/// The share of the way to its target that the gain covers in one frame.
constexpr float kRampRate = 0.000225f;
/// A gain that moved as fast under long bass waves would distort them.
constexpr float kBassSlowdown = 0.05f;
constexpr float kMaxDrive = 4.0f;

void delay(HardLimiterObject& limiter, const StereoIo& io, int frames) {
    delayThrough(io.left, frames, limiter.state->delayLeft.data(), limiter.lookAhead);
    delayThrough(io.right, frames, limiter.state->delayRight.data(), limiter.lookAhead);
}

// The slope per frame, held for a whole block and negative when the gain is above its target. With
// a boost of 4, an inverse RMS of 10 and a gain of 1, the gap is 3 and the slope 0.000675, or a
// twentieth of that under heavy bass.
float rampSlope(const HardLimiterObject& limiter) {
    const HardLimiterState& state = *limiter.state;
    const float gap = smaller(state.meters.invRms(), limiter.boost) - state.gain.current();
    return (state.meters.bassHeavy() ? gap * kBassSlowdown : gap) * kRampRate;
}

/// Next to nothing for quiet sound, and all of `clipLevel` once the peaks average full scale.
float softClipDrive(const HardLimiterObject& limiter) {
    // An average of 0.5 gives 0.1, and one of 1 gives 1. Far above that the power overflows to
    // infinity, which a `clipLevel` of 0 would turn into NaN without the cap below.
    const float loudness = std::pow(0.01f, 1.0f - limiter.state->meters.peakAverage());
    const float drive =
        1.0f + 3.0f * limiter.clipLevel * smaller(loudness, std::numeric_limits<float>::max());
    return larger(smaller(drive, kMaxDrive), -kMaxDrive);
}

void clipOvershoots(const HardLimiterObject& limiter, const StereoIo& io, int frames) {
    if (!limiter.softClip) return clipStereo(io, frames);
    const float drive = softClipDrive(limiter);
    orv_hardlimiter_softClip(io.left, frames, drive);
    orv_hardlimiter_softClip(io.right, frames, drive);
}

void limit(HardLimiterObject& limiter, const StereoIo& io, int frames, float* gains) {
    HardLimiterState& state = *limiter.state;
    const int lookAhead = limiter.lookAhead;
    float* envelope = state.gain.envelope();

    // Must come before `delay`, which replaces what the lines hold. With a look-ahead of 150,
    // levels 0 to 149 come from the lines and the new block follows from 150, so that level i
    // belongs to frame i of the delayed sound.
    stereoEnvelope(state.delayLeft.data(), state.delayRight.data(), lookAhead, envelope);
    stereoEnvelope(io.left, io.right, frames, envelope + lookAhead);
    delay(limiter, io, frames);

    state.meters.measure(io, envelope, frames, *limiter.lowPass);
    state.gain.plan(frames, lookAhead, rampSlope(limiter), gains);
    applyGainCurve(io, frames, gains);
    clipOvershoots(limiter, io, frames);
}

}  // namespace

DspStatus orv_hardlimiter_create(HardLimiterObject** out, void* workspace, DspAllocator allocator,
                                 void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* limiter = memory.make<HardLimiterObject>();
    auto* state = memory.make<HardLimiterState>();
    if (memory.failed()) return memory.status();

    limiter->state = state;
    orv_hardlimiter_reset(limiter);
    *out = limiter;
    return kDspOk;
}

// Builds a new state over the old one, which needs no destructor as it owns no memory. The
// settings in the object stay.
void orv_hardlimiter_reset(HardLimiterObject* limiter) { std::construct_at(limiter->state); }

DspStatus orv_hardlimiter_process(HardLimiterObject* limiter, const StereoIo* in, const StereoIo* out,
                                  int frames, void* scratch) {
    if (!inRange(frames, kLimiterMinFrames, kLimiterMaxFrames)) return kDspOutOfRange;
    if (!inRange(limiter->lookAhead, kLimiterMinLookAhead, kLimiterMaxLookAhead)) return kDspOutOfRange;
    // Only the limiting path reads the low-pass record, so a disabled limiter runs without one.
    if (limiter->enable && !limiter->hasRate()) return kDspUnsupported;

    copyStereo(*in, *out, frames);
    if (limiter->enable) {
        applyGain(*out, frames, limiter->inputGain);
        limit(*limiter, *out, frames, scratchFloats(scratch));
        applyGain(*out, frames, limiter->outputGain);
    } else {
        // The delay lines move on here without the envelope, so the peaks found earlier no longer
        // match the sound.
        limiter->state->gain.interrupt();
        delay(*limiter, *out, frames);
        applyGain(*out, frames, limiter->bypassGain);
    }
    return kDspOk;
}

std::uint8_t orv_hardlimiter_getVersion(std::int32_t index) { return versionByte({4, 0, 0, 0}, index); }

const LibVersionEntry orv_hardlimiter_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_hardlimiter", orv_hardlimiter_getVersion},
    {},
};

}  // namespace orv
