/*
 * Writes settings containers in the protobuf wire format and turns engine blobs back into the
 * entries that such containers hold. A blob is read front to back by a cursor, which yields an
 * entry; the encoders turn entries into nested length-prefixed fields, from the tables outwards to
 * the listening model. Every number ends up as a varint.
 */
#include "support/container_builder.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace orv::test {
namespace {

constexpr int kUri = 0;

// Maps small numbers of either sign to small unsigned ones: 0, -1, 1, -2 become 0, 1, 2, 3.
// Otherwise a negative value would need a long varint.
std::uint32_t zigZag(std::int32_t value) { return static_cast<std::uint32_t>(value << 1 ^ value >> 31); }

Bytes textField(int number, const std::string& text) {
    return lengthField(number, {text.begin(), text.end()});
}

Bytes encode(const ContainerTable& table) {
    Bytes values;
    for (const std::int32_t value : table.values) values = std::move(values) + varint(zigZag(value));
    // A missing sample rate leaves the field out altogether, which differs from a rate of zero.
    return (table.sampleRate ? varintField(1, zigZag(*table.sampleRate)) : Bytes()) + lengthField(4, values);
}

/// In both kinds of entry, the reference and the tables follow the reference's type.
Bytes encode(const ContainerEntry& entry, int extTypeNumber) {
    Bytes bytes = textField(1, entry.uuid) + textField(2, entry.name) + varintField(4, entry.length);
    if (entry.uri) {
        // The type is written even though it is zero. A room has its type, URI and tables in
        // fields 9, 10 and 11, an EQ in 5, 6 and 7.
        bytes = bytes + varintField(extTypeNumber, kUri) + textField(extTypeNumber + 1, *entry.uri);
    }
    for (const ContainerTable& table : entry.tables) {
        bytes = bytes + lengthField(extTypeNumber + 2, encode(table));
    }
    return bytes;
}

Bytes encode(const ContainerRoom& room) {
    return encode(room, 9) + varintField(5, room.channelMask) + varintField(6, room.numPairs) +
           varintField(7, room.reverbGain) + varintField(8, room.reverbCut);
}

/// Takes the fields of a blob in order.
class BlobFields {
public:
    explicit BlobFields(std::span<const std::byte> blob) : m_rest(blob) {}

    template <class T = std::uint32_t>
    T next() {
        T value;
        // Copying the bytes works at any alignment. The caller must know that enough of them are
        // left.
        std::memcpy(&value, m_rest.data(), sizeof value);
        m_rest = m_rest.subspan(sizeof value);
        return value;
    }

    std::string uuidText() {
        std::string text;
        for (int i = 0; i < 16; ++i) {
            std::array<char, 3> digits{};
            std::snprintf(digits.data(), digits.size(), "%02x", next<std::uint8_t>());
            // The dashes go before bytes 4, 6, 8 and 10, which gives groups of 8, 4, 4, 4 and 12
            // digits.
            if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
            text += digits.data();
        }
        return text;
    }

    // Takes all that is left as 16-bit values, so it must come after the header fields.
    ContainerTable table(std::int32_t sampleRate) {
        ContainerTable table{sampleRate, {}};
        while (!m_rest.empty()) table.values.push_back(next<std::int16_t>());
        return table;
    }

private:
    std::span<const std::byte> m_rest;
};

}  // namespace

Bytes varint(std::uint64_t value) {
    Bytes bytes;
    // Seven bits go out at a time, lowest first, with the top bit set on all but the last byte:
    // 300 becomes 0xAC 0x02. Zero still gives one byte.
    for (; value >= 0x80; value >>= 7) bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
    bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

Bytes varintField(int number, std::int64_t value) { return varint(number << 3) + varint(value); }

Bytes lengthField(int number, const Bytes& payload) {
    // Wire type 2 marks a length-prefixed field, so field 3 starts with 3 * 8 + 2 = 0x1A.
    return varint(number << 3 | 2) + varint(payload.size()) + payload;
}

ContainerRoom containerRoom(std::span<const std::byte> blob) {
    BlobFields fields(blob);
    ContainerRoom room;
    room.uuid = fields.uuidText();
    room.channelMask = fields.next();
    room.numPairs = fields.next();
    room.length = fields.next();
    const auto sampleRate = fields.next<std::int32_t>();
    room.reverbGain = fields.next<std::int32_t>();
    room.reverbCut = fields.next();
    room.tables = {fields.table(sampleRate)};
    return room;
}

ContainerEq containerEq(std::span<const std::byte> blob) {
    BlobFields fields(blob);
    ContainerEq eq;
    eq.uuid = fields.uuidText();
    // Here the sample rate comes before the length; in a room it comes after.
    const auto sampleRate = fields.next<std::int32_t>();
    eq.length = fields.next();
    eq.tables = {fields.table(sampleRate)};
    return eq;
}

Bytes container(const std::vector<ContainerRoom>& rooms, const std::vector<ContainerEq>& eqs) {
    Bytes model;
    for (const ContainerRoom& room : rooms) model = std::move(model) + lengthField(3, encode(room));
    for (const ContainerEq& eq : eqs) model = std::move(model) + lengthField(4, encode(eq, 5));
    return lengthField(3, model);
}

}  // namespace orv::test
