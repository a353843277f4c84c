// The parser of RIFF room-model files. It reads through a callback and owns no memory.
//
//     create -> parseHeader -> getChunkBufferSize -> assignChunkBuffers -> readCoreChunks
//            -> any number of queries and extractions -> close
//
// A call out of this order answers `VYN_ERR_STATE`. Nothing in a file is trusted, and a callback's
// warning is passed up by a call that otherwise succeeds.
#pragma once

#include <cstdint>

#include "fnd/memory.h"
#include "fnd/status.h"
#include "rooms/hpc_records.h"

namespace orv {

struct HpcParser;

enum class HpcReadStatus : std::int32_t {
    kOk = 0,
    kWarning = 1,
    kPastEnd = -1,
    kFailed = -2,
    kUnreadable = -3,  ///< Handled like `kFailed`.
};

/// Points `data` at the file's bytes from `offset` on, which stay valid until the next read, and
/// tells how many of the `length` it `delivered`.
using HpcReadCallback = HpcReadStatus (*)(const std::uint8_t** data, std::uint32_t* delivered,
                                          HpcParser* parser, std::uint32_t offset, std::uint32_t length,
                                          void* user);

struct HpcParserConfig {
    std::uint32_t reserved0 = 4096;
    HpcReadCallback read = nullptr;
    std::uint32_t reserved1 = 0;
    /// Their product is a budget of taps that the pairs of a room share; 0 for no limit.
    std::uint32_t maxChannelPairs = 0;
    std::uint32_t maxBrirLength = 0;
    std::uint32_t maxHpeqLength = 0;  ///< 0 for no limit.
    void* recordBuffer = nullptr;
    std::uint32_t recordBufferSize = 0;
    void* user = nullptr;
};

enum class HpcState : std::int32_t {
    kFailedOrClosed = -1,
    kCreated = 0,
    kHeaderRead = 2,
    kReadingRecords = 3,
    kReady = 4,
};

/// The payload of the header chunk.
struct HpcHeader {
    std::uint32_t version;
    std::uint32_t reserved1;
    std::uint32_t roomCount;
    std::uint32_t hpeqCount;
    std::uint32_t reserved4;
};

struct HpcParser {
    HpcParserConfig config;
    HpcState state = HpcState::kCreated;
    std::uint32_t fileSize = 0;  ///< As the file claims it; 0 until the header is read.
    HpcHeader header{};
    std::uint32_t firstRoomOffset = 0;
    std::uint32_t firstHpeqOffset = 0;
    HpcRoomRecord* rooms = nullptr;
    HpcHpeqRecord* hpeqs = nullptr;
};

/// The texts lie in the record buffer. A record that was refused as it was read has a `blobSize` of 0,
/// and its extraction fails with `VYN_ERR_FORMAT`.
struct HpcRoomInfo {
    VynUuid uuid;
    std::uint32_t channelMask;
    std::uint32_t blobSize;
    const char* name;
    std::uint16_t extRefType;
    const char* extRef;
};

struct HpcHpeqInfo {
    VynUuid uuid;
    std::uint32_t blobSize;
    const char* name;
    std::uint16_t extRefType;
    const char* extRef;
};

std::uint32_t hpc_getInstanceSize();

/// Builds the parser in `memory`, or else in a block from the allocator.
VynStatus hpc_create(HpcParser** out, void* memory, const VynAllocator* allocator,
                     const HpcParserConfig* config);
VynStatus hpc_parseHeader(HpcParser* parser);

/// `VYN_ERR_TRUNCATED` when the file is too short for the records that it announces.
VynStatus hpc_getChunkBufferSize(HpcParser* parser, std::uint32_t* size);
VynStatus hpc_assignChunkBuffers(HpcParser* parser, void* buffer, std::uint32_t size);
VynStatus hpc_readCoreChunks(HpcParser* parser);
VynStatus hpc_close(HpcParser* parser);

VynStatus hpc_getRoomCount(const HpcParser* parser, std::uint32_t* count);
VynStatus hpc_getHpeqCount(const HpcParser* parser, std::uint32_t* count);
VynStatus hpc_getRoomInfo(const HpcParser* parser, std::uint32_t index, HpcRoomInfo* info);
VynStatus hpc_getHpeqInfo(const HpcParser* parser, std::uint32_t index, HpcHpeqInfo* info);

/// Fails as an extraction would when the file lacks the record's data. Until then a blob size is
/// only a claim, and no reason to allocate.
VynStatus hpc_checkRoomData(HpcParser* parser, std::uint32_t index);
VynStatus hpc_checkHpeqData(HpcParser* parser, std::uint32_t index);

VynStatus hpc_extractRoomAt(HpcParser* parser, std::uint32_t index, RoomModelBlob* out, std::uint32_t size);
VynStatus hpc_extractHpeqAt(HpcParser* parser, std::uint32_t index, HeadphoneEqBlob* out, std::uint32_t size);

/// Extract the first record with the UUID; `VYN_ERR_UNSUPPORTED` when there is none.
VynStatus hpc_extractRoom(HpcParser* parser, const VynUuid& uuid, RoomModelBlob* out, std::uint32_t size);
VynStatus hpc_extractHpeq(HpcParser* parser, const VynUuid& uuid, HeadphoneEqBlob* out, std::uint32_t size);

/// To standard output and to the debugger, cut to 4095 characters.
[[gnu::format(printf, 1, 2)]] void hpc_debugPrint(const char* format, ...);

}  // namespace orv
