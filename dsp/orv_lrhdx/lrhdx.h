// Lowra HDX: the stand-alone bass enhancer, for a speaker of a given size.
//
//   input gain -+-> normaliser -> low-pass -> rate shelf -+
//               +----------------------------------------(mix)-> peaks A, B -> gain stage 1
//                                                        -> shelf C -> gain stage 2 -> high-pass
//
// The mix takes out what the speaker cannot play, the peaks lift what it just can, and two look-ahead
// stages use up the headroom. Stereo mode runs each channel through this under common gains. Mono mode
// runs the mid signal through it and leaves the side as it is, up to the high-pass.
//
// Latency: 40 frames, also when disabled. Scratch: `lrhdxScratchBytes`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"
#include "orv_lrhdx/lrhdx_size_set.h"

namespace orv {

inline constexpr int kLrhdxLatencyFrames = 40;
inline constexpr int kLrhdxMaxHighPassOrder = 8;

enum LrhdxMode : std::int32_t { kLrhdxMono = 0, kLrhdxStereo = 1 };

/// The speaker sizes below this one index `kLrhdxPresetSizesHz`.
inline constexpr std::int32_t kLrhdxCustomSize = kLrhdxPresetSizesHz.size();

constexpr std::size_t lrhdxScratchBytes(int frames) { return 16 * frames + 248; }

struct LrhdxControls {
    std::int32_t enable;
    float inputGain;   ///< 0..1, while enabled.
    float bypassGain;  ///< 0..1, while disabled.
    std::int32_t mode;
    std::int32_t speakerSize;
    float bassLevel;      ///< 0..1.
    float dynamicsLevel;  ///< 0..1: how far the first gain stage may lift.
    std::int32_t highPassOrder;
};

/// What another instance needs to carry on at the same gain.
struct LrhdxStateBlob {
    std::array<float, 300> history;
    float target2, ramp2, target1, ramp1, normaliserLevel, smoothed1, smoothed2;
};

struct LrhdxRunState;

/// The owner may write the controls directly, within their ranges, except the size and the bass level.
struct LrhdxState {
    std::int32_t enable = 1;
    std::int32_t mode = kLrhdxStereo;
    float inputGain = 0.5f;
    float bypassGain = 0.707f;
    std::int32_t speakerSize = 2;
    /// Of the last custom set in use; processing does not read it.
    float highPassRatio = kLrhdxPresetHighPassRatio;
    /// Of the last custom set in use, even after a return to a preset.
    float extendedBassLevel = kLrhdxPresetExtendedBassLevel;
    float bassLevel = 1.0f + kLrhdxPresetLevel;  ///< 1 + the control's value.
    float dynamicsLevel = 0.3f;
    std::int32_t highPassOrder = 4;
    float normaliserTarget = 1.3f;
    float peakThreshold = 0.125f;  ///< Peaks below this are not counted.
    float rateShelfWeight = 0.0f;
    float mixWeight = 0.35f;

    // Derived from the bass level, the speaker size and the rate.
    float bassGain = 1.0f;
    float bassGainInverse = 1.0f;
    float mixLowpass = 0.0f;
    float mixDry = 1.0f;
    const FirstOrderCoefs* rateRecord = nullptr;
    const LrhdxFilterSet* lowpassSet = nullptr;
    const LrhdxFilterSet* highpassSet = nullptr;
    BiquadCoefs filterA{};
    BiquadCoefs filterB{};
    FirstOrderCoefs filterC{};

    const LrhdxSizeTable* sizeTable = nullptr;
    LrhdxSizeSet customSet{};
    std::int32_t gainStarted = 0;
    std::int32_t dirtyGain = 1, dirtySet = 1, dirtyFilters = 1;  ///< The next block brings these up to date.
    LrhdxRunState* runState = nullptr;

    [[nodiscard]] bool liftsBass() const { return bassLevel > 1.0f; }

    [[nodiscard]] bool hasRate() const { return sizeTable != nullptr; }
};

DspStatus orv_lrhdx_create(LrhdxState** out, DspAllocator allocator, void* user);

/// Forgets the rate and the custom set too: with `orv_lrhdx_resetState`, the chain is as good as new.
void orv_lrhdx_setDefaults(LrhdxState* chain);
void orv_lrhdx_resetState(LrhdxState* chain);

// One of these, on a new chain, precedes processing.

DspStatus orv_lrhdx_init48k(LrhdxState* chain);
DspStatus orv_lrhdx_init44k(LrhdxState* chain);
DspStatus orv_lrhdx_init32k(LrhdxState* chain);

/// Stops at the first value out of range and keeps those before it. An `enable` other than 0 or 1 is
/// passed over.
DspStatus orv_lrhdx_setControls(LrhdxState* chain, const LrhdxControls* controls);
void orv_lrhdx_getControls(const LrhdxState* chain, LrhdxControls* out);
/// `storedLevel` is 1 + the control's value.
DspStatus orv_lrhdx_setBassLevel(LrhdxState* chain, float storedLevel);
DspStatus orv_lrhdx_setSpeakerSize(LrhdxState* chain, std::int32_t size);
void orv_lrhdx_setCustomCoefs(LrhdxState* chain, const LrhdxSizeSet* set);
std::int32_t orv_lrhdx_getSpeakerSizeHz(const LrhdxState* chain);

void orv_lrhdx_getState(const LrhdxState* chain, LrhdxStateBlob* blob);
DspStatus orv_lrhdx_setState(LrhdxState* chain, const LrhdxStateBlob* blob);

/// In place. Before a rate init, or enabled at the custom size without a custom set, the block is left as
/// it is and the result is `kDspUnsupported`.
DspStatus orv_lrhdx_process(LrhdxState* chain, const StereoIo* io, int frames, void* scratch);

std::uint8_t orv_lrhdx_getVersion(std::int32_t index);
std::uint8_t orv_lrhdx_getTechVersion(std::int32_t index);
extern const LibVersionEntry orv_lrhdx_manifest[];

}  // namespace orv
