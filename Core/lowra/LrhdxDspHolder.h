// The bass chain and what the utility keeps beside it: its controls, the custom speaker size and the scratch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/SpeakerFormat.h"
#include "orv_lrhdx/lrhdx.h"

namespace orv {

struct LrhdxDspHolder {
    LrhdxState* chain = nullptr;
    LrhdxControls controls{};  ///< The rows of the control table point into this and the four below.

    // These four hold whatever the host wrote.
    std::int32_t customFreqHz = 100;
    float highPassRatio = 0.5f;
    float temporalGain = 0.33f;
    float extendedBassLevel = 0.8f;

    LrhdxSizeSet customCoefs{};
    bool hasValidDesign = false;  ///< The three fractions have all been in range for some design.
    std::array<std::byte, lrhdxScratchBytes(kSpeakerBlockFrames)> scratch{};

    void ReadControls() { orv_lrhdx_getControls(chain, &controls); }
    /// A value that the chain refuses is dropped.
    DspStatus ApplyControls() { return orv_lrhdx_setControls(chain, &controls); }

    /// Designs the custom size and hands it to the chain. While one of the three fractions lies outside
    /// 0..1 the last valid design stands, if any. Values that would give an unstable filter give way
    /// to the nearest that do not.
    void DesignCustomCoefs(std::int32_t sampleRate);
};

}  // namespace orv
