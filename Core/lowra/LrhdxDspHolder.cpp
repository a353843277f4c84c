#include "lowra/LrhdxDspHolder.h"

#include <algorithm>
#include <optional>

#include "orv_common/lanes.h"

namespace orv {
namespace {

/// The low-pass's cutoff rises with the size, falls again and is gone a little above 2 kHz.
constexpr int kMaxSizeHz = 2050;
constexpr int kRatioSteps = 1000;

using MaybeSet = std::optional<LrhdxSizeSet>;

/// The first set that `tryAt` gives for `start`, `start` + 1, `start` - 1 and so on, within `low`..`high`.
template <class TryAt>
MaybeSet NearestStableSet(int start, int low, int high, TryAt tryAt) {
    if (MaybeSet set = tryAt(start)) return set;
    for (int distance = 1; distance <= high - low; ++distance) {
        for (const int candidate : {start + distance, start - distance}) {
            if (!inRange(candidate, low, high)) continue;
            if (MaybeSet set = tryAt(candidate)) return set;
        }
    }
    return std::nullopt;
}

/// NaN gives 0.
float NearestFraction(float value) { return smaller(larger(value, 0.0f), 1.0f); }

/// A high-pass of a few hertz is finer than a float resolves, and rounding decides whether it is stable.
/// Moving only its ratio leaves the rest of the sound as it was asked for.
MaybeSet DesignAtSize(const LrhdxDspHolder& holder, int sizeHz, int sampleRate) {
    const float ratio = NearestFraction(holder.highPassRatio);
    const auto design = [&](float highPassRatio) {
        return lrhdxDesignSizeSet(sizeHz, sampleRate, highPassRatio,
                                  NearestFraction(holder.extendedBassLevel),
                                  NearestFraction(holder.temporalGain));
    };
    if (!lrhdxHasStableBassFilters(design(ratio))) return std::nullopt;
    return NearestStableSet(0, -kRatioSteps, kRatioSteps, [&](int steps) -> MaybeSet {
        const LrhdxSizeSet set = design(NearestFraction(ratio + static_cast<float>(steps) / kRatioSteps));
        return lrhdxHasStableHighPass(set) ? MaybeSet(set) : std::nullopt;
    });
}

}  // namespace

void LrhdxDspHolder::DesignCustomCoefs(std::int32_t sampleRate) {
    const bool valid =
        isUnitLevel(temporalGain) && isUnitLevel(highPassRatio) && isUnitLevel(extendedBassLevel);
    hasValidDesign = hasValidDesign || valid;
    if (valid || !hasValidDesign) {
        const auto designAt = [&](int sizeHz) { return DesignAtSize(*this, sizeHz, sampleRate); };
        const int startHz = std::clamp(customFreqHz, 1, kMaxSizeHz);
        customCoefs = NearestStableSet(startHz, 1, kMaxSizeHz, designAt).value_or(customCoefs);
    }
    orv_lrhdx_setCustomCoefs(chain, &customCoefs);
}

}  // namespace orv
