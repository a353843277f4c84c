// The audio that every speaker technology takes: stereo blocks of 256 frames, at one of three rates.
#pragma once

#include <array>
#include <cstdint>

#include "framework/IORVTechUtility.h"
#include "orv_common/types.h"

namespace orv {

inline constexpr std::int32_t kSpeakerChannels = 2;
inline constexpr std::int32_t kSpeakerBlockFrames = 256;
inline constexpr std::array<std::int32_t, 3> kSpeakerRates{32000, 44100, 48000};

/// Further channels are allowed, and left alone.
inline bool IsSpeakerBlock(const AudioBuffer& block) {
    return block.frames == kSpeakerBlockFrames && block.channels >= kSpeakerChannels;
}

inline StereoIo FrontPair(const AudioBuffer& block) { return {block.channelData[0], block.channelData[1]}; }

/// Calls the one of a chain's `inits`, given in the order of `kSpeakerRates`, that is made for the rate.
/// `kDspUnsupported` for any other rate.
template <class Init, class... Arguments>
DspStatus InitForRate(std::int32_t sampleRate, const std::array<Init, kSpeakerRates.size()>& inits,
                      Arguments... arguments) {
    for (std::size_t k = 0; k < kSpeakerRates.size(); ++k) {
        if (kSpeakerRates[k] == sampleRate) return inits[k](arguments...);
    }
    return kDspUnsupported;
}

}  // namespace orv
