// Rooms and headphone EQs in the form that the engine loads. For programs that use the headphone layer.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/blobs.h"
#include "engine/channel_mask.h"
#include "support/signals.h"

namespace orv::test {

using Blob = std::vector<std::byte>;

struct FixedFilter {
    std::vector<std::int16_t> taps;
    std::int16_t exponent = 15;

    [[nodiscard]] double tap(std::size_t index) const { return std::ldexp(taps[index], -exponent); }
};

/// Noise that fades like a room's response, with about a tenth of unit gain.
inline FixedFilter fadingNoise(int length, std::uint32_t seed) {
    FixedFilter filter{{}, static_cast<std::int16_t>(21 + seed % 2)};
    for (const float value : noise(length, 32767.0f, seed)) {
        const double fade = std::exp(-2.0 * static_cast<double>(filter.taps.size()) / length);
        filter.taps.push_back(static_cast<std::int16_t>(static_cast<double>(value) * fade));
    }
    return filter;
}

namespace detail {

template <class T>
void append(Blob& blob, const T* values, std::size_t count) {
    const auto* bytes = reinterpret_cast<const std::byte*>(values);
    for (std::size_t i = 0; i < count * sizeof(T); ++i) blob.push_back(bytes[i]);
}

}  // namespace detail

struct TestRoom {
    RoomModelBlob header;
    std::vector<FixedFilter> filters;  ///< Left ear, then right ear, of each pair.

    [[nodiscard]] Blob blob() const {
        Blob bytes;
        detail::append(bytes, &header, 1);
        for (const FixedFilter& filter : filters) detail::append(bytes, &filter.exponent, 1);
        for (const FixedFilter& filter : filters) {
            detail::append(bytes, filter.taps.data(), filter.taps.size());
        }
        return bytes;
    }
};

/// A room whose filters all differ. The seed is also the first byte of its UUID.
inline TestRoom noiseRoom(VynChannelMask mask, int taps, std::uint32_t sampleRate = 48000,
                          std::uint8_t seed = 1) {
    const auto pairs = static_cast<std::uint32_t>(channelCount(mask));
    TestRoom room{{{seed}, static_cast<std::uint32_t>(mask), pairs, taps, sampleRate, 30000, 400}, {}};
    for (std::uint32_t i = 0; i < 2 * pairs; ++i) room.filters.push_back(fadingNoise(taps, 100 * seed + i));
    return room;
}

struct TestHeadphoneEq {
    VynUuid uuid;
    std::uint32_t sampleRate;
    std::array<FixedFilter, 2> ears;

    [[nodiscard]] Blob blob() const {
        const auto length = static_cast<std::int32_t>(ears[0].taps.size());
        const HeadphoneEqBlob header{uuid, sampleRate, length, {ears[0].exponent, ears[1].exponent}};
        Blob bytes;
        detail::append(bytes, &header, 1);
        for (const FixedFilter& ear : ears) detail::append(bytes, ear.taps.data(), ear.taps.size());
        return bytes;
    }
};

inline TestHeadphoneEq noiseHeadphoneEq(int taps, std::uint32_t sampleRate = 48000, std::uint8_t seed = 1) {
    TestHeadphoneEq eq{{seed}, sampleRate, {fadingNoise(taps, 50 + seed), fadingNoise(taps, 71 + seed)}};
    for (FixedFilter& ear : eq.ears) ear.exponent -= 4;
    return eq;
}

}  // namespace orv::test
