// The graphic EQ, with ten bands or five. One object is one channel.
//
// A ladder of all-pass stages peels the bands off from the bottom up and sums them, each times its
// gain, on a second path. Moving a band therefore changes one multiplier and designs nothing.
//
// No latency. Scratch: none for ten bands, 1 float per frame for five.
#pragma once

#include <array>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"

namespace orv {

/// The limits of a band's gain, about -15 and +15 dB. The owner checks them.
inline constexpr float kGeqMinGain = 0.176f;
inline constexpr float kGeqMaxGain = 5.631f;

inline constexpr int kGeq10Bands = 10;
inline constexpr int kGeq5Bands = 5;
inline constexpr int kGeq5Stages = kGeq5Bands + 2;  ///< One more beyond each outer band.
inline constexpr std::int32_t kGeqEdgesFollowOuterBands = 2;

/// The last input and outputs of two first-order all-pass sections in series.
struct AllpassPairState {
    float input, first, second;
};

struct GeqStageState {
    AllpassPairState split, bandPath;
};

struct Geq10Channel {
    std::int32_t enable = 1;
    std::int32_t bandCount = 0;  ///< Stages in use: none until a rate init.
    const float* allpass = nullptr;
    const float* weights = nullptr;
    std::array<float, kGeq10Bands> userGain{};  ///< Linear. Update the gains after writing one.
    std::array<float, kGeq10Bands> effGain{};
    float inputGain = 1.0f;
    GeqStageState* state = nullptr;

    [[nodiscard]] bool hasRate() const { return bandCount > 0; }
};

DspStatus orv_geq_create10Band(Geq10Channel** out, void* workspace, DspAllocator allocator, void* user);
void orv_geq_setDefaults10Band(Geq10Channel* channel);
void orv_geq_updateGains10Band(Geq10Channel* channel);

DspStatus orv_geq_init48k(Geq10Channel* channel);
DspStatus orv_geq_init44k(Geq10Channel* channel);
DspStatus orv_geq_init32k(Geq10Channel* channel);

/// `kDspOutOfRange` for fewer than one frame.
DspStatus orv_geq_process10Band(Geq10Channel* channel, float* buffer, int frames, void* scratch);

/// The all-pass coefficient and the weight of each stage at one sample rate.
template <int Stages>
struct GeqTables {
    std::array<float, Stages> allpass, weights;
};

using Geq5Tables = GeqTables<kGeq5Stages>;
extern const Geq5Tables kGeq5Tables48k, kGeq5Tables44k, kGeq5Tables32k;

struct Geq5Channel {
    std::int32_t enable = 1;
    std::int32_t bandCount = 0;  ///< Stages in use: none until it has the tables of a rate.
    std::int32_t edgeMode = kGeqEdgesFollowOuterBands;
    std::int32_t isFlat = 1;  ///< Non-zero: the first band's gain stands in for the stages.
    const float* allpass = nullptr;
    const float* weights = nullptr;
    std::array<float, kGeq5Bands> userGain{};  ///< Linear. Set `dirty` after writing one.
    std::array<float, kGeq5Stages> effGain{};
    std::int32_t dirty = 1;
    std::int32_t blockSize = 256;
    float invBlockSize = 1.0f / 256;
    float inputGain = 1.0f;
    GeqStageState* state = nullptr;

    /// The five-band rate init. It keeps the state of the stages.
    void setTables(const Geq5Tables& tables);

    [[nodiscard]] bool hasRate() const { return bandCount > 0; }
};

DspStatus orv_geq_create5Band(Geq5Channel** out, void* workspace, DspAllocator allocator, void* user);
void orv_geq_setDefaults5Band(Geq5Channel* channel);

/// 1 when every band lies within half a decibel of the first.
std::int32_t orv_geq_isFlat5Band(const Geq5Channel* channel);
void orv_geq_updateGains5Band(Geq5Channel* channel);

/// `kDspOutOfRange` for fewer than one frame. Going from flat to shaped, or back, fades over the block.
DspStatus orv_geq_process5Band(Geq5Channel* channel, float* buffer, int frames, void* scratch);

// A pair: the samples of the one-channel function on each, in about the time of one.
DspStatus geqProcessStereo(Geq10Channel* left, Geq10Channel* right, const StereoIo* io, int frames,
                           void* scratch);
DspStatus geqProcessStereo(Geq5Channel* left, Geq5Channel* right, const StereoIo* io, int frames,
                           void* scratch);

std::uint8_t orv_geq_getVersion(std::int32_t index);
extern const LibVersionEntry orv_geq_manifest[];

}  // namespace orv
