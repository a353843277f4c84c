// The limits that an instance is built for.
#pragma once

#include <cstdint>

#include "fnd/status.h"

namespace orv {

inline constexpr std::uint32_t kVynBlockFrames = 512;
inline constexpr std::uint32_t kVynMinInputs = 2;
inline constexpr std::uint32_t kVynMaxInputs = 12;
inline constexpr std::uint32_t kVynEars = 2;

inline constexpr std::uint32_t kVynMaxChannelPairs = 32;
inline constexpr std::uint32_t kVynMaxFilterLength = 65536;

struct VynCreateConfig {
    std::uint32_t maxChannelPairs = 12;  ///< Speakers of the largest room, each with a filter for either ear.
    std::uint32_t maxBrirLength = 1024;  ///< Longer room responses are cut to this many taps.
    std::uint32_t maxHpeqLength = 128;   ///< Likewise for the headphone EQ, which never exceeds a block.
    std::uint32_t blockSize = kVynBlockFrames;
};

VynStatus vyn_validateConfig(const VynCreateConfig* config);

}  // namespace orv
