// Reads the record chunks and chooses how many taps of each filter to use.
#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

#include "rooms/hpc_parser.h"
#include "rooms/hpc_reader.h"

namespace orv {
namespace {

template <class Record>
struct ChunkFormat;

template <>
struct ChunkFormat<HpcRoomRecord> {
    static constexpr std::string_view kId = "ZRMC";
    static constexpr std::uint32_t kBytesWithoutTexts = 62;
};

template <>
struct ChunkFormat<HpcHpeqRecord> {
    static constexpr std::string_view kId = "HPEQ";
    static constexpr std::uint32_t kBytesWithoutTexts = 38;
};

template <class Record>
constexpr std::uint64_t kShortestChunk = sizeof(HpcChunkHeader) + ChunkFormat<Record>::kBytesWithoutTexts;

/// Takes fields off the front of a payload, and remembers when one was not there.
class FieldReader {
public:
    explicit FieldReader(HpcBytes payload) : m_rest(payload) {}

    template <class... Fields>
    void take(Fields&... fields) {
        (takeBytes(&fields, sizeof fields), ...);
    }

    /// Both kinds of record end alike.
    void takeTexts(auto& record) {
        takeText(record.name);
        take(record.extRefType);
        takeText(record.extRef);
    }

    [[nodiscard]] bool complete() const { return m_complete; }

private:
    void takeText(HpcText& text) {
        std::uint16_t length = 0;
        take(length);
        if (length > kHpcMaxTextLength) m_complete = false;
        takeBytes(text.data(), length);
    }

    void takeBytes(void* out, std::size_t count) {
        if (count > m_rest.size()) m_complete = false;
        if (!m_complete) return;
        std::memcpy(out, m_rest.data(), count);
        m_rest = m_rest.subspan(count);
    }

    HpcBytes m_rest;
    bool m_complete = true;
};

/// 0 for 0.
std::uint32_t floorLog2(std::uint32_t value) { return std::bit_width(value | 1) - 1; }

/// Fewer speakers get longer responses, and none gets less than the first order that has a reverb.
std::uint32_t hpc_chooseRoomOrder(const HpcParserConfig& config, const HpcRoomRecord& room) {
    const std::uint32_t tapBudget = config.maxChannelPairs * config.maxBrirLength;
    if (tapBudget == 0) return room.maxOrder;
    return std::min(std::max(floorLog2(tapBudget / room.pairs), kHpcFirstReverbOrder), room.maxOrder);
}

std::uint32_t hpc_chooseHpeqOrder(const HpcParserConfig& config, const HpcHpeqRecord& eq) {
    return config.maxHpeqLength == 0 ? eq.maxOrder : std::min(floorLog2(config.maxHpeqLength), eq.maxOrder);
}

/// Whether a file of 32-bit offsets could hold the record's filters. No size overflows after this.
bool hasPossibleSize(const auto& record) {
    constexpr std::uint32_t kOrderBeyond32Bits = 30;
    return record.maxOrder < kOrderBeyond32Bits &&
           std::in_range<std::uint32_t>(blobSizeAt(record, record.maxOrder));
}

VynStatus unpack(FieldReader fields, const HpcParserConfig& config, HpcRoomRecord& room) {
    fields.take(room.reserved, room.uuid, room.secondId, room.sampleRate, room.pairs, room.maxOrder,
                room.channelMask, room.dataOffset);
    fields.takeTexts(room);
    if (!fields.complete()) return VYN_ERR_TRUNCATED;
    // A room without pairs has nothing to share the taps among. Like a record too large to hold, it is
    // refused on its own, and the rest of the file stays usable.
    room.refused = room.pairs == 0 || !hasPossibleSize(room);
    if (!room.refused) room.order = hpc_chooseRoomOrder(config, room);
    return VYN_OK;
}

VynStatus unpack(FieldReader fields, const HpcParserConfig& config, HpcHpeqRecord& eq) {
    fields.take(eq.reserved, eq.uuid, eq.sampleRate, eq.maxOrder, eq.dataOffset);
    fields.takeTexts(eq);
    if (!fields.complete()) return VYN_ERR_TRUNCATED;
    eq.refused = !hasPossibleSize(eq);
    if (!eq.refused) eq.order = hpc_chooseHpeqOrder(config, eq);
    return VYN_OK;
}

/// Reads chunks that lie back to back from `offset`, and leaves it at their end.
template <class Record>
bool readRecords(HpcReader& reader, const HpcParserConfig& config, std::span<Record> records,
                 std::uint64_t& offset) {
    using Format = ChunkFormat<Record>;
    std::array<std::uint8_t, Format::kBytesWithoutTexts + 2 * kHpcMaxTextLength> payload{};
    for (Record& record : records) {
        HpcChunkHeader chunk{};
        if (!reader.readHeader(offset, chunk) ||
            !reader.require(chunk.id == Format::kId, VYN_ERR_UNSUPPORTED_SIZE) ||
            !reader.require(chunk.size <= payload.size(), VYN_ERR_FORMAT) ||
            !reader.copy(offset + sizeof chunk, chunk.size, payload.data())) {
            return false;
        }
        const VynStatus status =
            unpack(FieldReader({payload.data(), chunk.size}), config, *std::construct_at(&record));
        if (!reader.require(status == VYN_OK, status)) return false;
        offset += sizeof chunk + chunk.size;
    }
    return true;
}

std::uint64_t recordBufferBytes(const HpcHeader& header) {
    return std::uint64_t{header.roomCount} * sizeof(HpcRoomRecord) +
           std::uint64_t{header.hpeqCount} * sizeof(HpcHpeqRecord);
}

}  // namespace

VynStatus hpc_getChunkBufferSize(HpcParser* parser, std::uint32_t* size) {
    if (!parser || !size) return VYN_ERR_BAD_ARGUMENT;
    if (parser->state != HpcState::kHeaderRead) return VYN_ERR_STATE;

    // The file's own size is as much a claim as its counts: only a read shows that it is that long.
    const std::uint64_t earliestEnd = parser->firstRoomOffset +
                                      parser->header.roomCount * kShortestChunk<HpcRoomRecord> +
                                      parser->header.hpeqCount * kShortestChunk<HpcHpeqRecord>;
    HpcReader reader(*parser);
    HpcBytes lastByte;
    if (!reader.view(earliestEnd - 1, 1, lastByte)) return reader.status();

    const std::uint64_t bytes = recordBufferBytes(parser->header);
    if (!std::in_range<std::uint32_t>(bytes)) return VYN_ERR_MEMORY_SIZE;
    *size = static_cast<std::uint32_t>(bytes);
    return reader.status();
}

VynStatus hpc_readCoreChunks(HpcParser* parser) {
    if (!parser) return VYN_ERR_BAD_ARGUMENT;
    if (parser->state != HpcState::kHeaderRead) return VYN_ERR_STATE;
    const HpcParserConfig& config = parser->config;
    const HpcHeader& header = parser->header;
    if (recordBufferBytes(header) > (config.recordBuffer ? config.recordBufferSize : 0)) {
        return VYN_ERR_MEMORY_SIZE;
    }

    parser->rooms = static_cast<HpcRoomRecord*>(config.recordBuffer);
    parser->hpeqs = reinterpret_cast<HpcHpeqRecord*>(parser->rooms + header.roomCount);
    parser->state = HpcState::kReadingRecords;

    HpcReader reader(*parser);
    std::uint64_t offset = parser->firstRoomOffset;
    if (readRecords(reader, config, std::span(parser->rooms, header.roomCount), offset)) {
        parser->firstHpeqOffset = static_cast<std::uint32_t>(offset);
        readRecords(reader, config, std::span(parser->hpeqs, header.hpeqCount), offset);
    }
    parser->state = vynFailed(reader.status()) ? HpcState::kFailedOrClosed : HpcState::kReady;
    return reader.status();
}

}  // namespace orv
