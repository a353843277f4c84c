#include "orv_common/levelling.h"

#include <algorithm>

#include "orv_common/kernels.h"

namespace orv {
namespace {

using HistoryTable = std::array<float, FadingHistory::kBlocks>;

/// How much an entry of the history shrinks in each block that it ages.
constexpr float kFadePerBlock = 1.00002f;

// The creep of a first stage's target, and how far below the history's limit it stays.
constexpr float kTargetRise = 1.005f;
constexpr float kTargetFall = 0.999f;
constexpr float kUnderLimit = 0.9999f;

// The gain exponent aims at 1 less 1.1 times the mean peak, moving by 0.1 % a block, and stays at 0.4 or
// above.
constexpr float kExponentPerPeak = 1.1f;
constexpr float kExponentFall = 0.999f;
constexpr float kExponentRise = 1.001f;
constexpr float kLowestExponent = 0.4f;

constexpr float powerBySquaring(float base, int exponent) {
    float power = 1.0f;
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 != 0) power *= base;
        base *= base;
    }
    return power;
}

constexpr HistoryTable kFadeDivisors = [] {
    HistoryTable table{};
    for (int age = 0; age < FadingHistory::kBlocks; ++age) {
        table.rbegin()[age] = powerBySquaring(kFadePerBlock, age);
    }
    return table;
}();

constexpr HistoryTable kFadeFactors = [] {
    HistoryTable table = kFadeDivisors;
    for (float& entry : table) entry = 1.0f / entry;
    return table;
}();

/// A bell-shaped rise of the silence noise around one entry.
struct Swell {
    float height, centre, width;

    [[nodiscard]] constexpr float at(float entry) const {
        const float distance = (entry - centre) / width;
        return height * (1.0f / (1.0f + distance * distance));
    }
};

constexpr float kNoiseFloor = 1.05e-8f;
constexpr Swell kFirstSwell{2.84e-7f, 9.0f, 6.5f};
constexpr Swell kLastSwell{2.4e-7f, 248.0f, 8.0f};

/// A faint floor with a smooth swell near either end.
constexpr auto kSilenceNoise = [] {
    std::array<float, 256> table{1.588e-7f, 1.361e-7f, 1.421e-7f, 1.695e-7f};
    for (std::size_t i = 4; i < table.size(); ++i) {
        const auto at = static_cast<float>(i);
        table[i] = kNoiseFloor + kFirstSwell.at(at) + kLastSwell.at(at);
    }
    return table;
}();

}  // namespace

void lookAheadEnvelope(const StereoIo& delayed, int frames, const LookAheadLine& left,
                       const LookAheadLine& right, float* envelope) {
    stereoEnvelope(delayed.left, delayed.right, frames, envelope);
    stereoEnvelope(left.data(), right.data(), kLookAheadFrames, envelope + frames);
}

void FadingHistory::pushAndDivide(float level) {
    for (int i = 0; i < kBlocks - 1; ++i) levels[i] = levels[i + 1] / kFadeDivisors[i];
    levels.back() = level;
}

void FadingHistory::pushAndMultiply(float level) {
    for (int i = 0; i < kBlocks - 1; ++i) levels[i] = levels[i + 1] * kFadeFactors[i];
    levels.back() = level;
}

float FadingHistory::gainLimit(float otherwise) const {
    const float largest = peakMagnitude(levels.data(), kBlocks);
    return largest == 0.0f ? otherwise : 1.0f / largest;
}

float raisedTarget(float target, float maxGain, float meanPeak) {
    return std::min({kTargetRise * target, maxGain, 1.0f / meanPeak});
}

float relaxedTarget(float target) { return std::max(kTargetFall * target, 1.0f); }

float limitedTarget(float target, float limit) { return target > limit ? kUnderLimit * limit : target; }

float nextGainExponent(float exponent, float meanPeak) {
    const float wanted = 1.0f - kExponentPerPeak * meanPeak;
    if (wanted < 0.0f) exponent = 1.0f;
    return std::max(std::clamp(wanted, kExponentFall * exponent, kExponentRise * exponent), kLowestExponent);
}

void fillWithSilenceNoise(const StereoIo& io, int frames, float scale) {
    for (int i = 0; i < frames; ++i) {
        io.left[i] = io.right[i] = scale * kSilenceNoise[i % kSilenceNoise.size()];
    }
}

}  // namespace orv
