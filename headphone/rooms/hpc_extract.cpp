// Answers questions about the records and builds the engine's blobs from their data.
#include <algorithm>

#include "engine/config.h"
#include "rooms/hpc_parser.h"
#include "rooms/hpc_reader.h"

namespace orv {
namespace {

// Mirrors the bytes in the data chunk, from which it is copied directly: two 32-bit words per
// setting, so the order and size of the fields must stay.
struct ReverbSetting {
    std::int32_t gain;
    std::uint32_t cutHz;
};

// Lets the templates below serve rooms and headphone equalisers alike. The span refers to the
// parser's own array and is valid only while the parser is ready.
template <class Record>
std::span<const Record> recordsOf(const HpcParser& parser) {
    if constexpr (std::is_same_v<Record, HpcRoomRecord>) {
        return {parser.rooms, parser.header.roomCount};
    } else {
        return {parser.hpeqs, parser.header.hpeqCount};
    }
}

VynStatus getCount(const HpcParser* parser, std::uint32_t HpcHeader::*field, std::uint32_t* count) {
    if (!parser || !count) return VYN_ERR_BAD_ARGUMENT;
    // The counts come from the header, so they are available before the records have been read.
    if (parser->state < HpcState::kHeaderRead) return VYN_ERR_STATE;
    *count = parser->header.*field;
    return VYN_OK;
}

VynStatus checkReady(const HpcParser* parser) {
    if (!parser) return VYN_ERR_BAD_ARGUMENT;
    return parser->state == HpcState::kReady ? VYN_OK : VYN_ERR_STATE;
}

/// Answers with `use(record)` when there is a record at the index.
template <class Record>
VynStatus withRecord(const HpcParser* parser, std::uint32_t index, const auto& use) {
    // The shared gate for access by index: `use` runs only on a ready parser with a record buffer
    // and an index in range, and its status becomes the answer.
    if (const VynStatus status = checkReady(parser); vynFailed(status)) return status;
    if (!parser->config.recordBuffer) return VYN_ERR_NO_MEMORY;
    const std::span<const Record> records = recordsOf<Record>(*parser);
    return index < records.size() ? use(records[index]) : VYN_ERR_BAD_ARGUMENT;
}

// A size of 0 tells the caller that the record is refused and has no blob.
std::uint32_t blobSize(const auto& record) {
    return record.refused ? 0 : static_cast<std::uint32_t>(blobSizeAt(record, record.order));
}

/// The bytes of their exponents and taps in a data chunk.
std::uint64_t storedBytes(std::uint64_t filters, std::uint32_t maxOrder) {
    // One exponent word per filter plus its taps at the highest order. Two filters with four taps
    // each take 2 * (1 + 4) = 10 words.
    return kBlobWordBytes * filters * (1 + tapsOfOrder(maxOrder));
}

/// The offset in the room's data at which the reverb settings up to this order end.
std::uint64_t endOfReverbSettings(const HpcRoomRecord& room, std::uint32_t order) {
    // There is one setting per order from `kHpcFirstReverbOrder` on: one at that order, three at
    // two orders above it. The test for lower orders keeps the unsigned subtraction from wrapping.
    const std::uint32_t settings = order < kHpcFirstReverbOrder ? 0 : order - kHpcFirstReverbOrder + 1;
    // The filters are stored at the highest order whatever order is asked for, so `maxOrder` fixes
    // where the settings begin.
    return storedBytes(kVynEars * room.pairs, room.maxOrder) + settings * sizeof(ReverbSetting);
}

// A room's data must also hold the settings of all its orders, while an equaliser has only
// filters.
std::uint64_t leastDataBytes(const HpcRoomRecord& room) { return endOfReverbSettings(room, room.maxOrder); }
std::uint64_t leastDataBytes(const HpcHpeqRecord& eq) { return storedBytes(kVynEars, eq.maxOrder); }

bool readData(HpcReader& reader, const auto& record, HpcBytes& data) {
    HpcChunkHeader chunk{};
    // The chain stops at the first step that fails, and callers take the reason from
    // `reader.status()`. The final size test is what lets the fill functions copy without checks
    // of their own, provided that `order` is at most `maxOrder`. The sum is made in 64 bits, so an
    // offset near the 32-bit limit cannot wrap.
    return reader.readHeader(record.dataOffset, chunk) &&
           reader.require(chunk.id == "data", VYN_ERR_FORMAT) &&
           reader.view(std::uint64_t{record.dataOffset} + sizeof chunk, chunk.size, data) &&
           reader.require(data.size() >= leastDataBytes(record), VYN_ERR_BAD_ARGUMENT);
}

/// Copies the exponents, then the taps that each filter keeps at the record's order.
void copyFilters(const auto& record, std::size_t filters, HpcBytes data, std::uint8_t* out) {
    const auto exponentBytes = static_cast<std::size_t>(kBlobWordBytes * filters);
    // Filters lie `maxOrder` apart in the file but are packed tightly in the blob. With two
    // filters, 8 stored taps and 4 kept ones, the exponents are words 0 and 1 and the taps come
    // from words 2 to 5 and 10 to 13.
    const auto stride = static_cast<std::size_t>(kBlobWordBytes * tapsOfOrder(record.maxOrder));
    const auto keptBytes = static_cast<std::size_t>(kBlobWordBytes * tapsOfOrder(record.order));
    out = std::ranges::copy(data.first(exponentBytes), out).out;
    for (std::size_t filter = 0; filter < filters; ++filter) {
        out = std::ranges::copy(data.subspan(exponentBytes + filter * stride, keptBytes), out).out;
    }
}

void hpc_fillRoomBlob(const HpcRoomRecord& room, HpcBytes data, RoomModelBlob* out) {
    ReverbSetting reverb{};  // A room too short to have a setting stays dry.
    if (room.order >= kHpcFirstReverbOrder) {
        // The setting of this order is the last one before that end, so its start is one setting
        // earlier. It is copied bytewise because the data need not be aligned.
        std::memcpy(&reverb, data.data() + endOfReverbSettings(room, room.order) - sizeof reverb,
                    sizeof reverb);
    }
    *out = {.uuid = room.uuid,
            .channelMask = room.channelMask,
            .numPairs = room.pairs,
            .brirLength = static_cast<std::int32_t>(tapsOfOrder(room.order)),
            .sampleRate = room.sampleRate,
            .reverbGain = reverb.gain,
            .reverbCut = reverb.cutHz};
    // The exponents and taps follow directly behind the fixed part of the blob.
    copyFilters(room, kVynEars * room.pairs, data, reinterpret_cast<std::uint8_t*>(out + 1));
}

void hpc_fillHpeqBlob(const HpcHpeqRecord& eq, HpcBytes data, HeadphoneEqBlob* out) {
    out->uuid = eq.uuid;
    out->sampleRate = eq.sampleRate;
    out->length = static_cast<std::int32_t>(tapsOfOrder(eq.order));
    // Here the filters start at the offset of the `exponents` member, not behind the whole struct
    // as in a room's blob.
    copyFilters(eq, kVynEars, data,
                reinterpret_cast<std::uint8_t*>(out) + offsetof(HeadphoneEqBlob, exponents));
}

template <class Record>
VynStatus checkData(HpcParser* parser, std::uint32_t index) {
    // Takes the same steps as an extraction but needs no output buffer. The result of `readData`
    // can be ignored because the reader keeps the status.
    return withRecord<Record>(parser, index, [&](const Record& record) {
        if (record.refused) return VYN_ERR_FORMAT;
        HpcReader reader(*parser);
        HpcBytes data;
        readData(reader, record, data);
        return reader.status();
    });
}

template <class Record, class Blob>
VynStatus extractAt(HpcParser* parser, std::uint32_t index, Blob* out, std::uint32_t size,
                    void (*fill)(const Record&, HpcBytes, Blob*)) {
    // `out` is written only after the record, the buffer size and the data chunk have all passed.
    // `Record` and `Blob` are deduced from `fill`, so a fill function cannot be paired with the
    // wrong kind of record.
    return withRecord<Record>(parser, index, [&](const Record& record) {
        // Must come before the size test, which a refused record would pass with any buffer, its
        // blob size being 0.
        if (record.refused) return VYN_ERR_FORMAT;
        if (!out) return VYN_ERR_BAD_ARGUMENT;
        if (size < blobSize(record)) return VYN_ERR_MEMORY_SIZE;
        HpcReader reader(*parser);
        HpcBytes data;
        if (readData(reader, record, data)) fill(record, data, out);
        return reader.status();
    });
}

template <class Record, class Blob>
VynStatus extractFirst(HpcParser* parser, const VynUuid& uuid, Blob* out, std::uint32_t size,
                       void (*fill)(const Record&, HpcBytes, Blob*)) {
    // Needed before the search: closing the parser nulls the record arrays but leaves the counts,
    // so a span made then would point at nothing.
    if (const VynStatus status = checkReady(parser); vynFailed(status)) return status;
    const std::span<const Record> records = recordsOf<Record>(*parser);
    // Of several records with the same uuid the first one counts. If that one is refused, the call
    // fails without trying the others.
    const auto found = std::ranges::find(records, uuid, &Record::uuid);
    if (found == records.end()) return VYN_ERR_UNSUPPORTED;
    return extractAt(parser, static_cast<std::uint32_t>(found - records.begin()), out, size, fill);
}

}  // namespace

VynStatus hpc_getRoomCount(const HpcParser* parser, std::uint32_t* count) {
    return getCount(parser, &HpcHeader::roomCount, count);
}

VynStatus hpc_getHpeqCount(const HpcParser* parser, std::uint32_t* count) {
    return getCount(parser, &HpcHeader::hpeqCount, count);
}

VynStatus hpc_getRoomInfo(const HpcParser* parser, std::uint32_t index, HpcRoomInfo* info) {
    if (!info) return VYN_ERR_BAD_ARGUMENT;
    // The name and reference are pointers, not copies, so they last no longer than the storage
    // behind the record. The blob size is what an extraction needs as its least buffer size.
    return withRecord<HpcRoomRecord>(parser, index, [&](const HpcRoomRecord& room) {
        *info = {room.uuid,        room.channelMask, blobSize(room),
                 room.name.data(), room.extRefType,  room.extRef.data()};
        return VYN_OK;
    });
}

VynStatus hpc_getHpeqInfo(const HpcParser* parser, std::uint32_t index, HpcHpeqInfo* info) {
    if (!info) return VYN_ERR_BAD_ARGUMENT;
    // A refused equaliser is still listed, with a blob size of 0.
    return withRecord<HpcHpeqRecord>(parser, index, [&](const HpcHpeqRecord& eq) {
        *info = {eq.uuid, blobSize(eq), eq.name.data(), eq.extRefType, eq.extRef.data()};
        return VYN_OK;
    });
}

VynStatus hpc_checkRoomData(HpcParser* parser, std::uint32_t index) {
    return checkData<HpcRoomRecord>(parser, index);
}

VynStatus hpc_checkHpeqData(HpcParser* parser, std::uint32_t index) {
    return checkData<HpcHpeqRecord>(parser, index);
}

VynStatus hpc_extractRoomAt(HpcParser* parser, std::uint32_t index, RoomModelBlob* out, std::uint32_t size) {
    // `size` is the room in bytes at `out`. It may exceed the blob, and the surplus is left
    // untouched.
    return extractAt(parser, index, out, size, hpc_fillRoomBlob);
}

VynStatus hpc_extractHpeqAt(HpcParser* parser, std::uint32_t index, HeadphoneEqBlob* out,
                            std::uint32_t size) {
    return extractAt(parser, index, out, size, hpc_fillHpeqBlob);
}

VynStatus hpc_extractRoom(HpcParser* parser, const VynUuid& uuid, RoomModelBlob* out, std::uint32_t size) {
    return extractFirst(parser, uuid, out, size, hpc_fillRoomBlob);
}

VynStatus hpc_extractHpeq(HpcParser* parser, const VynUuid& uuid, HeadphoneEqBlob* out, std::uint32_t size) {
    return extractFirst(parser, uuid, out, size, hpc_fillHpeqBlob);
}

}  // namespace orv
