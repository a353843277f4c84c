// The renderer core: the settings, the loaded room and headphone EQ, and all that sounds on from
// one block into the next. It renders float blocks of exactly 512 frames.
//
// `scratch` is always `vyn_core_getScratchSize` bytes, 4-byte aligned, and keeps nothing between calls.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "convolution/ring.h"
#include "engine/blobs.h"
#include "engine/config.h"
#include "engine/limiter.h"
#include "engine/param_ids.h"
#include "engine/settings.h"
#include "fnd/memory.h"
#include "reverb/reverb.h"

namespace orv {

/// The parts whose size depends on the configuration, each in a block of its own.
struct VynCoreParts {
    std::array<VynConvFilter*, kVynEars * kVynMaxChannelPairs> brirFilters{};  ///< Left, right of each pair.
    std::array<VynConvRing*, kVynEars> brirRings{};
    std::array<VynConvFilter*, kVynEars> hpeqFilters{};
    VynConvRing* hpeqRing = nullptr;  ///< Has one slot, which the ears use in turn.
    VynFft* blockFft = nullptr;
    std::array<float*, kVynEars> brirOverlaps{};
    VynFft* hpeqFft = nullptr;
    std::array<float*, kVynEars> hpeqOverlaps{};
    VynReverb* reverb = nullptr;
};

/// The blocks of the core and its parts as they were handed out, oldest first.
struct VynCoreBlocks {
    std::array<void*, 1 + sizeof(VynCoreParts) / sizeof(void*)> addresses{};
    std::size_t count = 0;
};

struct VynCore : VynCoreParts {
    static constexpr VynFilterStorage kStorage = VynFilterStorage::kSpectra;

    VynCreateConfig config;
    VynCoreBlocks blocks;

    VynSettings settings;
    std::array<float, 4> superStereoFactors{};
    float linearGain = 1.0f;
    std::int32_t delayedBudget = 0;  ///< Partitions of a new room to transform per block; 0 for all at once.
    std::int32_t sampleRate = kVynDefaultSampleRate;

    VynUuid roomUuid{};
    std::uint32_t roomPairs = 0;
    std::int32_t roomBrirLength = 0;
    std::uint32_t roomChannelMask = 0;
    std::int32_t roomSampleRate = 0;

    VynUuid hpeqUuid{};
    std::int32_t hpeqLength = 0;  ///< 0 while there is no headphone EQ.
    std::int32_t hpeqSampleRate = 0;

    VynLimiter limiter;

    [[nodiscard]] std::span<VynConvFilter* const> roomFilters() const {
        return std::span(brirFilters).first(kVynEars * roomPairs);
    }
    /// A configuration without room for an EQ leaves the stage out.
    [[nodiscard]] bool wantsHeadphoneEq() const {
        return hpeqLength > 0 && config.maxHpeqLength > 0 && !settings.bypassHeadphoneEq;
    }
};

/// How the scratch memory is shared out. The stages take turns with `samples`: a filter's taps while
/// it loads, the centre of super stereo, the reverberator's two tails.
struct VynScratch {
    VynScratch(const VynCreateConfig& config, void* memory);

    float* samples;
    float* spectrum;
    float* work;
};

// Both are 0 for a configuration that cannot be built.
std::uint32_t vyn_core_getMemorySize(const VynCreateConfig* config);
std::uint32_t vyn_core_getScratchSize(const VynCreateConfig* config);

/// Uses the allocator if there is one, else `vyn_core_getMemorySize` bytes of `memory`. A failure
/// gives back what it took.
VynStatus vyn_core_create(VynCore** out, void* memory, const VynAllocator* allocator,
                          const VynCreateConfig* config);
VynStatus vyn_core_release(VynCore* core, const VynAllocator* allocator);

/// Silences the tails of room, EQ and reverberator. The limiter keeps its state.
VynStatus vyn_core_flush(VynCore* core);

VynStatus vyn_core_resetDefaultConfig(VynCore* core);
VynStatus vyn_core_setSampleRate(VynCore* core, std::int32_t rate);
VynStatus vyn_core_getParam(const VynCore* core, VynParamId id, void* value);
VynStatus vyn_core_setParam(VynCore* core, VynParamId id, const void* value, void* scratch);
VynStatus vyn_core_getSettings(const VynCore* core, void* settings);

/// Stops at the first bad field; those before it stay.
VynStatus vyn_core_setSettings(VynCore* core, const void* settings);

// A blob that is refused changes nothing.
VynStatus vyn_core_setRoomModel(VynCore* core, const void* blob, void* scratch);
VynStatus vyn_core_setHeadphoneEq(VynCore* core, const void* blob, void* scratch);

/// Whether every filter of the room has been transformed.
bool vyn_conv_isReady(const VynCore* core);
VynStatus vyn_conv_advanceDelayedLoad(VynCore* core, float* work);

/// Fails when a stage that is in use has no filter for the running sample rate.
VynStatus vyn_core_checkReady(const VynCore* core);

/// Renders the inputs, which it overwrites, into the two zeroed blocks of `out`.
VynStatus vyn_core_processBlock(VynCore* core, float* const* in, float* const* out, std::uint32_t inChannels,
                                std::uint32_t inMask, std::uint32_t frames, void* scratch);

}  // namespace orv
