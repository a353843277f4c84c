// The tone control: a bass shelf at 300 Hz and a treble shelf at 3 kHz, each in steps of 1 dB.
//
//   input gain -> bass shelf -> treble shelf -> output gain
//
// Every step is a ready-made record, so turning a knob designs nothing.
//
// No latency, no scratch.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

inline constexpr int kToneMaxStepDb = 12;

/// One shelf at one rate, from the deepest cut to the highest boost.
using ToneTable = std::array<BiquadCoefs, 2 * kToneMaxStepDb + 1>;

struct BassTrebleObject {
    std::int32_t enable = 1;
    float inputGain = 1.0f, outputGain = 1.0f, bypassGain = 1.0f;
    std::int32_t bassIndex = 0, trebleIndex = 0;  ///< The steps in dB.
    const BiquadCoefs* bassRecord = nullptr;
    const BiquadCoefs* trebleRecord = nullptr;
    const ToneTable* bassTable = nullptr;
    const ToneTable* trebleTable = nullptr;
    std::array<BiquadState, 2> bassState{}, trebleState{};  ///< Left, right.

    // Usable before a rate init too. A step beyond `kToneMaxStepDb` either way is `kDspOutOfRange`.
    DspStatus setBassStep(std::int32_t stepDb);
    DspStatus setTrebleStep(std::int32_t stepDb);

    [[nodiscard]] bool hasRate() const { return bassRecord && trebleRecord; }
};

DspStatus orv_basstreble_create(BassTrebleObject** out, void* workspace, DspAllocator allocator, void* user);

// A rate init keeps the steps and starts the filters from silence.
void orv_basstreble_init48k(BassTrebleObject* tone);
void orv_basstreble_init44k(BassTrebleObject* tone);
void orv_basstreble_init32k(BassTrebleObject* tone);

DspStatus orv_basstreble_process(BassTrebleObject* tone, const StereoIo* io, int frames);

std::uint8_t orv_basstreble_getVersion(std::int32_t index);

}  // namespace orv
