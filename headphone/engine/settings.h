// The renderer's settings, and the ranges that both its setters and the registry go by.
#pragma once

#include <array>
#include <cstdint>

#include "engine/param_range.h"

namespace orv {

enum VynSuperStereoMode : std::int32_t {
    kVynSuperStereoOff = 0,
    kVynSuperStereoFront = 1,
    kVynSuperStereoWide = 2
};

/// The value of `ZEL_PARAM_VYN_SETTINGS_BLOB`.
struct VynSettings {
    std::int32_t downmixMode = 0;
    std::int32_t superStereoMode = kVynSuperStereoOff;
    std::int32_t gainMdB = 0;
    std::int32_t bypassReverb = 0;
    std::int32_t bypassConv = 0;
    std::int32_t bypassHeadphoneEq = 1;
    std::int32_t limiter = 1;
    /// How much of the mid signal goes to the centre and how much stays left and right, in
    /// ten-thousandths: for the front mode, then for the wide mode.
    std::array<std::int32_t, 4> superStereoCoef{3000, 9540, 5000, 5000};

    bool operator==(const VynSettings&) const = default;
};

inline constexpr std::int32_t kVynDefaultSampleRate = 48000;
inline constexpr std::int32_t kVynMaxSampleRate = 48000;

inline constexpr std::int32_t kVynSwitchValues[] = {0, 1};
inline constexpr std::int32_t kVynSuperStereoModes[] = {kVynSuperStereoOff, kVynSuperStereoFront,
                                                        kVynSuperStereoWide};
inline constexpr std::int32_t kVynSampleRates[] = {8000,  11025, 12000, 16000, 22050,
                                                   24000, 32000, 44100, 48000};

inline constexpr VynParamRange kVynOffByDefault = vynIntList(kVynSwitchValues, 0);
inline constexpr VynParamRange kVynOnByDefault = vynIntList(kVynSwitchValues, 1);
inline constexpr VynParamRange kVynSuperStereoModeRange =
    vynIntList(kVynSuperStereoModes, kVynSuperStereoOff);
inline constexpr VynParamRange kVynSuperStereoCoefRange =
    vynIntRange(0, 10000, VynSettings().superStereoCoef[0], 4);
inline constexpr VynParamRange kVynGainRange = vynIntRange(-144000, 0, 0);
inline constexpr VynParamRange kVynDelayedBudgetRange = vynIntRange(0, 20, 0);
inline constexpr VynParamRange kVynSampleRateRange = vynIntList(kVynSampleRates, kVynDefaultSampleRate, 1);
inline constexpr VynParamRange kVynInputChannelsRange = vynIntRange(2, 32, 2);

}  // namespace orv
