/*
 * Assembles RIFF files as byte vectors, from words and texts up to chunks, records and the whole
 * file. riffRoom and riffEq make entries whose fields a test may alter before riffFile lays them
 * out. Numbers are copied as they lie in memory, so their byte order is that of the machine
 * running the tests.
 */
#include "support/riff_builder.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string_view>

#include "support/signals.h"

namespace orv::test {
namespace {

constexpr std::uint32_t kVersion = 0x01000000;

Bytes bytesOf(const auto& range) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(std::data(range));
    return {first, first + std::span(range).size_bytes()};
}

Bytes words(auto... values) { return bytesOf(std::array{static_cast<std::uint32_t>(values)...}); }
Bytes half(std::size_t value) { return bytesOf(std::array{static_cast<std::uint16_t>(value)}); }

Bytes chunk(std::string_view id, const Bytes& payload) {
    return bytesOf(id) + words(payload.size()) + payload;
}

Bytes texts(const RiffEntry& entry) {
    return half(entry.name.size()) + bytesOf(entry.name) + half(entry.extRefType) +
           half(entry.extRef.size()) + bytesOf(entry.extRef);
}

// The offset takes four bytes whatever its value, so the record's size does not depend on it.
// riffFile needs this to measure records before it knows their offsets.
Bytes record(const RiffRoom& room, std::size_t dataOffset) {
    return chunk("ZRMC", words(0) + bytesOf(room.uuid) + Bytes(16, 0xee) +
                             words(room.sampleRate, room.pairs, room.maxOrder, room.channelMask, dataOffset) +
                             texts(room));
}

Bytes record(const RiffEq& eq, std::size_t dataOffset) {
    return chunk("HPEQ",
                 words(0) + bytesOf(eq.uuid) + words(eq.sampleRate, eq.maxOrder, dataOffset) + texts(eq));
}

RiffEntry noiseEntry(int filters, std::uint32_t maxOrder, std::uint8_t seed) {
    RiffEntry entry;
    entry.uuid = {seed, 0xab, 0xcd, 0xef, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    entry.maxOrder = maxOrder;
    // The data opens with one value per filter, cycling through 20, 21 and 22, and the taps
    // follow: 2 to the power of maxOrder for each filter.
    for (int filter = 0; filter < filters; ++filter) {
        entry.data.push_back(static_cast<std::int16_t>(20 + filter % 3));
    }
    for (const float tap : noise(filters << maxOrder, 32767.0f, seed)) {
        entry.data.push_back(static_cast<std::int16_t>(tap));
    }
    return entry;
}

}  // namespace

RiffRoom riffRoom(std::uint32_t channelMask, std::uint32_t maxOrder, std::uint8_t seed) {
    const int pairs = std::popcount(channelMask);
    RiffRoom room{noiseEntry(2 * pairs, maxOrder, seed), static_cast<std::uint32_t>(pairs), channelMask};
    for (std::uint32_t order = 10; order <= maxOrder; ++order) {
        // Order 10 adds 10000, 0, 1000, 0: two 32-bit numbers, each with its low half first. A
        // maxOrder below 10 adds nothing.
        for (const std::uint32_t word : {1000 * order, 0u, 100 * order, 0u}) {
            room.data.push_back(static_cast<std::int16_t>(word));
        }
    }
    return room;
}

RiffEq riffEq(std::uint32_t maxOrder, std::uint8_t seed) { return noiseEntry(2, maxOrder, seed); }

Bytes riffFile(const std::vector<RiffRoom>& rooms, const std::vector<RiffEq>& eqs, std::uint32_t headerSize) {
    const auto forEachEntry = [&](const auto& visit) {
        std::ranges::for_each(rooms, visit);
        std::ranges::for_each(eqs, visit);
    };
    Bytes header = words(kVersion, 0, rooms.size(), eqs.size(), 0) + Bytes(headerSize, 0xee);
    // The five words take 20 bytes. Padding first and cutting afterwards serves sizes on both
    // sides of that: 12 keeps three words, 24 adds four filler bytes.
    header.erase(header.begin() + headerSize, header.end());
    Bytes body = bytesOf(std::string_view("VYNC")) + chunk("VYNC", header);

    // Offsets count from the start of the file, so the id and length of the enclosing chunk add 8.
    // With the usual header the body is 32 bytes long here, which puts the first record at 40.
    std::size_t dataStart = 8 + body.size();
    forEachEntry([&](const auto& entry) { dataStart += record(entry, 0).size(); });
    Bytes data;
    forEachEntry([&](const auto& entry) {
        // The true offset is that of the data chunk's id, not of its payload. An override changes
        // the record alone; the data stays where it is.
        body = std::move(body) + record(entry, entry.dataOffset.value_or(dataStart + data.size()));
        data = std::move(data) + chunk("data", bytesOf(entry.data));
    });
    return chunk("RIFF", body + data);
}

Bytes patched(Bytes file, std::size_t offset, std::uint32_t value) {
    std::ranges::copy(words(value), &file.at(offset));
    return file;
}

}  // namespace orv::test
