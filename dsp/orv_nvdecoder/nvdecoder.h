// The matrix-surround decoder: a matrix-encoded pair in, six channels out.
//
//   pair -> [mono input stage] -> input matrix -> output matrix -> six channels
//                                      |               ^
//                                      +-> levels -> steering
//
// Once per period of 2.9 ms the decoder asks where the dominant sound lies, left or right and front
// or back, and turns down the channels in which that sound would only be leakage. The low-frequency
// output is always silent. After a reset the outputs fade in over the first period.
//
// No latency. Scratch: 17 floats per frame.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/filters.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

enum NvDecoderMode : std::int32_t {
    kNvDecoderCinema = 1,  ///< Steers hard and cancels crosstalk between the fronts.
    kNvDecoderMusic = 4,
    kNvDecoderMono = 8,  ///< Music, on a pair made from the left input alone.
};

constexpr bool isNvDecoderMode(std::int32_t mode) {
    return mode == kNvDecoderCinema || mode == kNvDecoderMusic || mode == kNvDecoderMono;
}

struct NvDecoderWork;

struct NvDecoderInputStage {
    float gain = 0.71f;
    std::array<float, kPhaseNetworkStates> phaseState{};
};

struct NvDecoderObject {
    float inputGain = 1.0f;
    std::int32_t mode = kNvDecoderMusic;
    const FirstOrderCoefs* levelPrefilter = nullptr;
    NvDecoderWork* work = nullptr;
    NvDecoderInputStage* inputStage = nullptr;

    [[nodiscard]] bool hasRate() const { return levelPrefilter != nullptr; }
};

DspStatus orv_nvdecoder_create(NvDecoderObject** out, void* workspace, DspAllocator allocator, void* user);

DspStatus orv_nvdecoder_init48k(NvDecoderObject* decoder);
DspStatus orv_nvdecoder_init44k(NvDecoderObject* decoder);
DspStatus orv_nvdecoder_init32k(NvDecoderObject* decoder);

/// Forgets all that was measured and starts a period with every steering value at 0.
void orv_nvdecoder_reset(NvDecoderObject* decoder);

/// The input gain and the mono stage work on `in` itself.
DspStatus orv_nvdecoder_process(NvDecoderObject* decoder, const StereoIo* in, const SurroundIo* out,
                                int frames, void* scratch);

std::uint8_t orv_nvdecoder_getVersion(std::int32_t index);

}  // namespace orv
