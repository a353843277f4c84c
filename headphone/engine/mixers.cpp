/*
 * Mixes speaker channels down to two ears by scaling and adding alone. The downmix applies a gain
 * table built at compile time, the bypass copies just L and R, and super stereo rewrites a stereo
 * pair in place while deriving a centre. The first two find a channel by stepping through the
 * input pointers, so mask and pointers must agree.
 */
#include "engine/mixers.h"

#include <array>
#include <cstddef>

#include "engine/channel_mask.h"
#include "engine/config.h"
#include "fnd/vector_ops.h"

namespace orv {
namespace {

using enum VynSpeaker;

constexpr std::size_t kDownmixPositions = 30;
constexpr float kHalfPower = 0.70710677f;

using DownmixGains = std::array<float, kDownmixPositions>;

// Positions in neither set keep a gain of 0, which is how LFE drops out. A middle speaker enters
// each ear at half power, so the two ears together carry its full power.
constexpr DownmixGains downmixGains(VynSpeaker front, VynChannelMask sameSide) {
    const VynChannelMask heard = sameSide | maskOf(kC, kCs, kCh, kOh, kChr, kClf);
    DownmixGains gains{};
    for (std::size_t position = 0; position < gains.size(); ++position) {
        if (holds(heard, static_cast<VynSpeaker>(position))) gains[position] = kHalfPower;
    }
    gains[static_cast<std::size_t>(front)] = 1.0f;
    return gains;
}

constexpr std::array<DownmixGains, kVynEars> kDownmixGains{
    downmixGains(kL, maskOf(kLs, kLsr, kLss, kLc, kLh, kLw, kLhs, kLhr, kLlf, kLts)),
    downmixGains(kR, maskOf(kRs, kRsr, kRss, kRc, kRh, kRw, kRhs, kRhr, kRlf, kRts)),
};

}  // namespace

void vyn_downmix_process(const float* const* inputs, float* const* ears, std::uint32_t frames,
                         std::uint32_t mask) {
    // The ears are cleared before any input is read, so they must not share memory with the
    // inputs.
    for (std::size_t ear = 0; ear < kVynEars; ++ear) vyn_vecZero(ears[ear], frames);
    for (std::size_t position = 0; position < kDownmixPositions; ++position) {
        if (!holds(mask, static_cast<VynSpeaker>(position))) continue;
        // Advances for each channel present, even one with no gain in either ear; otherwise the
        // later channels would get their neighbours' gains.
        const float* input = *inputs++;
        for (std::size_t ear = 0; ear < kVynEars; ++ear) {
            const float gain = kDownmixGains[ear][position];
            if (gain != 0.0f) vyn_vecMulAdd(input, ears[ear], gain, frames);
        }
    }
}

void vyn_conv_bypassCopy(const float* const* inputs, float* const* ears, std::uint32_t mask,
                         std::uint32_t frames) {
    // C precedes L and R in the inputs, so its pointer is stepped over.
    if (holds(mask, kC)) ++inputs;
    if (holds(mask, kL)) vyn_vecCopy(*inputs++, ears[0], frames);
    if (holds(mask, kR)) vyn_vecCopy(*inputs, ears[1], frames);
}

void vyn_superStereo_process(float* centre, float* left, float* right, float centreFactor, float sideFactor,
                             std::uint32_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        // Mid and side are both taken before left and right are overwritten. With a side factor of
        // 0.5, left 1 and right 0 give mid 1 and side 0.5, and so come out as 1 and 0 again.
        const float mid = left[i] + right[i];
        const float side = (left[i] - right[i]) * 0.5f;
        centre[i] = centreFactor * mid;
        left[i] = side + sideFactor * mid;
        right[i] = sideFactor * mid - side;
    }
}

}  // namespace orv
