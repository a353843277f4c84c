/*
 * Builds a stereo reverberation tail in scratch memory and mixes it into the ears. One memory
 * block holds the state followed by the samples of all delay lines, laid out once for the 48000 Hz
 * lengths, so that a change of rate only shortens or restores the lines. Initialisation must come
 * first, as it hands each line its part of the block. Processing then carries the filter memories
 * and line positions from one call to the next.
 */
#include "reverb/reverb.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <numeric>

#include "fnd/vector_ops.h"

namespace orv {
namespace {

// With 16 fractional bits this is 42597 / 65536, about 0.65.
constexpr std::int32_t kDefaultGain = 42597;
constexpr std::uint32_t kDefaultCutoffHz = 230;
constexpr float kCrossFeedGain = 0.7f;

constexpr std::array<float, kVynAllpassStages> kAllpassGains{0.5f, 0.45f, 0.4f, 0.35f, 0.3f};
// Each is 1 - g^2 for the gain g above it, such as 1 - 0.45^2 = 0.7975. The two tables must change
// together, or the sections stop passing all frequencies equally.
constexpr std::array<float, kVynAllpassStages> kThroughGains{0.75f, 0.7975f, 0.84f, 0.8775f, 0.91f};

/// Lengths in samples. They differ between the ears, which keeps the two tails unrelated.
struct Tuning {
    std::int32_t rate;
    std::uint32_t allpasses[2][kVynAllpassStages];
    std::uint32_t crossFeed;
};

// Each length here is at least its counterpart at 44100 Hz. Memory is sized and cleared by this
// tuning, so a longer line in another one would run into its neighbour.
constexpr Tuning k48k{48000, {{173, 223, 311, 383, 443}, {163, 191, 337, 439, 701}}, 20};
constexpr Tuning k44k{44100, {{159, 205, 286, 352, 408}, {150, 176, 310, 404, 645}}, 19};

/// Visits every delay line together with its length in the tuning.
void forEachLine(VynReverb& reverb, const Tuning& tuning, auto visit) {
    for (std::size_t ear = 0; ear < 2; ++ear) {
        for (std::size_t stage = 0; stage < kVynAllpassStages; ++stage) {
            visit(reverb.allpasses[ear][stage], tuning.allpasses[ear][stage]);
        }
        visit(reverb.crossFeeds[ear], tuning.crossFeed);
    }
}

float sendGain(const VynReverb& reverb) {
    // `rate` is the rate the lines are tuned for, not always the last one requested. At 44100 Hz
    // the gain shrinks by 44100 / 48000 = 0.91875, so 0.65 becomes about 0.597.
    if (reverb.rate == k48k.rate) return reverb.gain;
    return reverb.gain * static_cast<float>(reverb.rate) / static_cast<float>(k48k.rate);
}

}  // namespace

std::uint32_t vyn_reverb_stateSize() {
    std::uint32_t samples = 0;
    for (const auto& bank : k48k.allpasses) {
        // The sum starts from the cross-feed length, which counts that ear's cross-feed line too:
        // 1553 samples for the first ear and 1851 for the second, 3404 in all.
        samples += std::accumulate(std::begin(bank), std::end(bank), k48k.crossFeed);
    }
    return sizeof(VynReverb) + samples * sizeof(float);
}

void vyn_reverb_init(VynReverb** out, void* memory) {
    auto* reverb = new (memory) VynReverb;
    // The samples begin right behind the struct. `memory` must be aligned for it and hold
    // `vyn_reverb_stateSize` bytes.
    auto* samples = reinterpret_cast<float*>(reverb + 1);
    forEachLine(*reverb, k48k, [&](VynDelayLine& line, std::uint32_t length) {
        line.buffer = samples;
        samples += length;
    });
    vyn_reverb_setGain(reverb, kDefaultGain);
    // Must be set before the sample rate, which designs the low-pass from the stored corner.
    reverb->cutoffHz = kDefaultCutoffHz;
    vyn_reverb_setSampleRate(reverb, k48k.rate);
    *out = reverb;
}

VynStatus vyn_reverb_reset(VynReverb* reverb) {
    if (!reverb) return VYN_ERR_BAD_ARGUMENT;
    for (VynLowPass& filter : reverb->lowPasses) filter.x1 = filter.y1 = 0.0f;
    // Clears the 48000 Hz lengths whatever the current tuning. The positions can stay, because in
    // a silent line every position is alike.
    forEachLine(*reverb, k48k,
                [](VynDelayLine& line, std::uint32_t longest) { vyn_vecZero(line.buffer, longest); });
    return VYN_OK;
}

VynStatus vyn_reverb_setDelayLines(VynReverb* reverb, std::int32_t rate) {
    // Refuses before anything changes, so the lines keep their lengths and samples.
    if (rate != k48k.rate && rate != k44k.rate) return VYN_ERR_UNSUPPORTED;
    forEachLine(*reverb, rate == k48k.rate ? k48k : k44k, [](VynDelayLine& line, std::uint32_t length) {
        line.length = length;
        line.index = 0;
        vyn_vecZero(line.buffer, length);
    });
    for (auto& bank : reverb->allpasses) {
        for (std::size_t stage = 0; stage < kVynAllpassStages; ++stage) {
            bank[stage].gain = kAllpassGains[stage];
            bank[stage].throughGain = kThroughGains[stage];
        }
    }
    return VYN_OK;
}

VynStatus vyn_reverb_setSampleRate(VynReverb* reverb, std::int32_t rate) {
    // The low-pass follows any rate, even one the delay lines refuse. At 96000 Hz the filter is
    // redesigned, the lines and `rate` stay as they were, and the caller gets VYN_ERR_UNSUPPORTED.
    vyn_reverb_setCutoff(reverb, reverb->cutoffHz, rate);
    const VynStatus status = vyn_reverb_setDelayLines(reverb, rate);
    if (status == VYN_OK) reverb->rate = rate;
    return status;
}

void vyn_reverb_setCutoff(VynReverb* reverb, std::uint32_t cutoffHz, std::int32_t rate) {
    // The highest whole corner below half the rate: 23999 at 48000 Hz and 22049 at 44100 Hz. It
    // keeps the angle below a right angle and the cotangent positive.
    const auto highestHz = static_cast<std::uint32_t>(rate - 1) / 2;
    const auto cornerHz = static_cast<float>(std::max(std::min(cutoffHz, highestHz), 1u));
    const float angle = cornerHz * std::numbers::pi_v<float> / static_cast<float>(rate);
    const float cotangent = std::cos(angle) / std::sin(angle);
    for (VynLowPass& filter : reverb->lowPasses) {
        // First-order low-pass with unit gain at 0 Hz, as 2 * b0 equals 1 + a1. A corner at a
        // quarter of the rate has a cotangent of 1, which gives b0 = b1 = 0.5 and a1 = 0.
        filter.b0 = filter.b1 = 1.0f / (cotangent + 1.0f);
        filter.a1 = (1.0f - cotangent) / (cotangent + 1.0f);
    }
    // Keeps the request, not the clamped corner. A request for 23000 Hz is designed as 22049 at
    // 44100 Hz and returns to 23000 once the rate is 48000 again.
    reverb->cutoffHz = cutoffHz;
}

void vyn_reverb_setGain(VynReverb* reverb, std::int32_t reverbGain) {
    reverb->gain = static_cast<float>(reverbGain) * 0x1p-16f;
}

VynStatus vyn_reverb_process(VynReverb* reverb, float* const* ears, std::uint32_t frames, float* scratch) {
    // The filters and lines are not advanced either, so an unfinished tail stays in them until the
    // gain is raised or a reset clears it.
    if (reverb->gain == 0.0f) return VYN_OK;

    // Each ear's tail takes one half of the scratch, `frames` floats long.
    float* const tails[] = {scratch, scratch + frames};
    for (std::size_t ear = 0; ear < 2; ++ear) {
        vyn_vecScaleCopy(ears[ear], tails[ear], sendGain(*reverb), frames);
    }
    if (const VynStatus status = vyn_reverb_lowpass(&reverb->lowPasses, frames, tails)) return status;
    for (std::size_t ear = 0; ear < 2; ++ear) {
        for (VynAllpass& line : reverb->allpasses[ear]) {
            if (const VynStatus status = vyn_reverb_allpass(&line, frames, tails[ear])) return status;
        }
    }
    // The full-level tails must be added before the next loop scales and delays them in place. A
    // failure before this point leaves the ears unchanged.
    for (std::size_t ear = 0; ear < 2; ++ear) vyn_vecAdd(ears[ear], tails[ear], frames);

    for (std::size_t ear = 0; ear < 2; ++ear) {
        vyn_vecScale(tails[ear], kCrossFeedGain, frames);
        if (const VynStatus status = runDelayLine(&reverb->crossFeeds[ear], frames, tails[ear])) {
            return status;
        }
    }
    // The tail of ear 0 goes to ear 1 and the other way round.
    for (std::size_t ear = 0; ear < 2; ++ear) vyn_vecAdd(ears[1 - ear], tails[ear], frames);
    return VYN_OK;
}

}  // namespace orv
