// The bass chain and what the utility keeps beside it: the custom speaker size and the scratch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "orv_lrhdx/lrhdx.h"

namespace orv {

inline constexpr std::int32_t kLrhdxBlockFrames = 256;

struct LrhdxDspHolder {
    LrhdxState* chain = nullptr;

    // These four hold whatever the host wrote.
    std::int32_t customFreqHz = 100;
    float highPassRatio = 0.5f;
    float temporalGain = 0.33f;
    float extendedBassLevel = 0.8f;

    LrhdxSizeSet customCoefs{};
    bool hasValidDesign = false;  ///< The three fractions have all been in range for some design.
    std::array<std::byte, lrhdxScratchBytes(kLrhdxBlockFrames)> scratch{};

    /// Designs the custom size and hands it to the chain. While one of the three fractions lies outside
    /// 0..1 the last valid design stands, if any. Values that would give an unstable filter give way
    /// to the nearest that do not.
    void DesignCustomCoefs(std::int32_t sampleRate);
};

}  // namespace orv
