// Turning the blobs of rooms and headphone EQs into filters.

#include <algorithm>
#include <cmath>

#include "engine/core.h"
#include "engine/param_value.h"
#include "fnd/vector_ops.h"

namespace orv {
namespace {

/// 144 dB above unity. The longest room and EQ with every tap at this level, followed by the loudest
/// reverberation, still leave twelve inputs of 16 times full scale within the range of a float.
constexpr float kLargestTap = 0x1p24f;

/// One ear's response as it lies in a blob.
struct StoredResponse {
    const std::byte* words;
    std::uint32_t length;
    std::int16_t exponent;
};

/// Converts as many taps as the filter takes, padding with zeros.
std::span<const float> tapsFor(const VynConvFilter& filter, const StoredResponse& response, float* taps) {
    // A response longer than the filter is cut off and a shorter one is filled up: 300 taps in a
    // filter of 512 leave 212 zeros. The span returned covers `taps` itself, so the next call with
    // the same buffer overwrites it.
    const std::uint32_t count = std::min(response.length, filter.length);
    vyn_vecFromInt16(response.words, taps, response.exponent, count);
    vyn_vecZero(taps + count, filter.length - count);
    return {taps, filter.length};
}

/// Loads filter i from `responseOf(i)`, but only after all responses have proved usable.
VynStatus loadFilters(std::span<VynConvFilter* const> filters, auto responseOf, const VynFft* fft,
                      const VynScratch& scratch) {
    const auto isUsable = [](float tap) { return std::fabs(tap) <= kLargestTap; };
    // This pass only converts and tests. A bad tap in the last response is thus found while every
    // filter still holds what it held before. The test is written as `<=` so that a NaN, which
    // compares false, is refused too.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        if (!std::ranges::all_of(tapsFor(*filters[i], responseOf(i), scratch.samples), isUsable)) {
            return VYN_ERR_BAD_ARGUMENT;
        }
    }
    // The taps are converted a second time because the scratch buffer holds a single response, and
    // the first pass has overwritten all but the last.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const StoredResponse response = responseOf(i);
        const float* taps = tapsFor(*filters[i], response, scratch.samples).data();
        if (const VynStatus status =
                vyn_conv_loadFilter(filters[i], taps, response.exponent, fft, scratch.work)) {
            return status;
        }
    }
    return VYN_OK;
}

}  // namespace

VynStatus vyn_core_setRoomModel(VynCore* core, const void* blob, void* scratch) {
    if (!blob || !scratch) return VYN_ERR_BAD_ARGUMENT;
    const auto room = readValue<RoomModelBlob>(blob);
    // A length below one unloads the room and counts as success. The test must come before the
    // cast below, which would turn -1 into 4294967295.
    if (room.brirLength < 1) {
        core->roomBrirLength = 0;
        return VYN_OK;
    }
    // `first()` below takes one filter per ear and pair out of `brirFilters`, so the pair count
    // has to be bounded before it.
    if (room.numPairs > core->config.maxChannelPairs) return VYN_ERR_MEMORY_SIZE;

    const auto length = static_cast<std::uint32_t>(room.brirLength);
    const auto responseOf = [&](std::size_t filter) {
        return StoredResponse{
            static_cast<const std::byte*>(blob) + roomTapsOffset(room.numPairs, length, filter), length,
            readValue<std::int16_t>(blob, roomExponentOffset(filter))};
    };
    const auto filters = std::span(core->brirFilters).first(kVynEars * room.numPairs);
    // With a delayed budget set, no FFT is passed to the load. The pending partitions are then
    // transformed by `vyn_conv_advanceDelayedLoad`, which uses this same `blockFft`.
    const VynFft* fft = core->delayedBudget == 0 ? core->blockFft : nullptr;
    if (const VynStatus status = loadFilters(filters, responseOf, fft, {core->config, scratch})) {
        return status;
    }

    // The room's description is replaced only once its filters are loaded, so a refused blob
    // leaves the previous values standing.
    core->roomUuid = room.uuid;
    core->roomPairs = room.numPairs;
    core->roomBrirLength = room.brirLength;
    core->roomChannelMask = room.channelMask;
    core->roomSampleRate = static_cast<std::int32_t>(room.sampleRate);
    vyn_reverb_setCutoff(core->reverb, room.reverbCut, core->sampleRate);
    vyn_reverb_setGain(core->reverb, room.reverbGain);
    return VYN_OK;
}

VynStatus vyn_core_setHeadphoneEq(VynCore* core, const void* blob, void* scratch) {
    if (!blob) {
        // Here a null blob means no EQ. It is handled before the scratch check, since unloading
        // needs no scratch memory.
        core->hpeqLength = 0;
        return VYN_OK;
    }
    if (!scratch) return VYN_ERR_BAD_ARGUMENT;

    const auto eq = readValue<HeadphoneEqBlob>(blob);
    // A negative length becomes 0. The filters are then loaded with nothing but zeros, and the
    // length stored is the same 0 that a null blob leaves.
    const auto length = static_cast<std::uint32_t>(std::max(eq.length, 0));
    const auto responseOf = [&](std::size_t ear) {
        return StoredResponse{static_cast<const std::byte*>(blob) + headphoneEqTapsOffset(length, ear),
                              length, eq.exponents[ear]};
    };
    if (const VynStatus status =
            loadFilters(core->hpeqFilters, responseOf, core->hpeqFft, {core->config, scratch})) {
        return status;
    }

    core->hpeqUuid = eq.uuid;
    core->hpeqLength = static_cast<std::int32_t>(length);
    core->hpeqSampleRate = static_cast<std::int32_t>(eq.sampleRate);
    return VYN_OK;
}

// An empty set of room filters counts as ready.
bool vyn_conv_isReady(const VynCore* core) {
    return std::ranges::all_of(core->roomFilters(), vyn_conv_isFilterComplete);
}

// The filters share one budget per call and are served in order. With a budget of 8 and 5
// partitions pending in each of three filters, the first call transforms 5, 3 and 0, and the
// second 0, 2 and 5. Taking the minimum keeps the unsigned budget from wrapping below zero.
VynStatus vyn_conv_advanceDelayedLoad(VynCore* core, float* work) {
    auto budget = static_cast<std::uint32_t>(core->delayedBudget);
    for (VynConvFilter* filter : core->roomFilters()) {
        const std::uint32_t count = std::min(vyn_conv_pendingPartitions(filter), budget);
        if (const VynStatus status = vyn_conv_transformPending(filter, count, core->blockFft, work)) {
            return status;
        }
        budget -= count;
    }
    return VYN_OK;
}

}  // namespace orv
