/*
 * Sets up a parser in given or allocated memory, reads the headers at the start of the container
 * and closes the parser again. The state field enforces the order: the header is parsed once,
 * straight after creation, and the record buffer can be assigned before or after that but not once
 * parsing has gone further.
 */
#include "rooms/hpc_parser.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <new>
#include <utility>

#include "debugger_output.h"
#include "rooms/hpc_reader.h"

namespace orv {
namespace {

struct RiffHeader {
    HpcChunkHeader chunk;
    HpcFourCc form;
};

// The RIFF header takes 12 bytes and the chunk header behind it 8, so the payload starts at byte
// 20.
constexpr std::uint64_t kHeaderPayloadOffset = sizeof(RiffHeader) + sizeof(HpcChunkHeader);
constexpr std::uint32_t kOffsetNotKnown = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t kMajorVersion = 0x0100;

bool fits32Bits(std::uint64_t value) { return std::in_range<std::uint32_t>(value); }

// The upper 16 bits are the major version and the lower ones are ignored: 0x01000003 is accepted,
// 0x02000000 is not.
bool isKnownVersion(std::uint32_t version) { return version >> 16 == kMajorVersion || version >> 16 == 0; }

}  // namespace

std::uint32_t hpc_getInstanceSize() { return sizeof(HpcParser); }

VynStatus hpc_create(HpcParser** out, void* memory, const VynAllocator* allocator,
                     const HpcParserConfig* config) {
    if (!out) return VYN_ERR_BAD_ARGUMENT;
    *out = nullptr;
    // From here on a failure leaves the caller with a null parser.
    if (!config || !config->read) return VYN_ERR_BAD_ARGUMENT;
    // Multiplied in 64 bits so that an overflow is seen: 65536 pairs of length 65536 give 2^32 and
    // are refused.
    if (!fits32Bits(std::uint64_t{config->maxChannelPairs} * config->maxBrirLength)) {
        return VYN_ERR_BAD_ARGUMENT;
    }

    // The caller's memory takes precedence, and the allocator is asked only without it. A failed
    // allocation is reported as a bad argument too.
    if (!memory && allocator) memory = allocator->alloc(hpc_getInstanceSize(), 0, allocator->context);
    if (!memory) return VYN_ERR_BAD_ARGUMENT;
    *out = new (memory) HpcParser{.config = *config};
    return VYN_OK;
}

VynStatus hpc_parseHeader(HpcParser* parser) {
    if (!parser) return VYN_ERR_BAD_ARGUMENT;
    if (parser->state != HpcState::kCreated) return VYN_ERR_STATE;

    HpcReader reader(*parser);
    RiffHeader riff{};
    HpcChunkHeader chunk{};
    if (!reader.readHeader(0, riff)) return reader.status();
    if (riff.chunk.id != "RIFF" || riff.form != "VYNC") return VYN_ERR_FORMAT;
    if (!reader.readHeader(sizeof riff, chunk)) return reader.status();
    if (chunk.id != "VYNC") return VYN_ERR_FORMAT;

    // A RIFF size leaves out its own 8-byte chunk header, so a stored size of 1000 means a file of
    // 1008 bytes.
    const std::uint64_t fileSize = std::uint64_t{riff.chunk.size} + sizeof(HpcChunkHeader);
    // Uses the chunk's full size, not just the part that is understood, so the rooms are found
    // behind a longer header as well.
    const std::uint64_t firstRoomOffset = kHeaderPayloadOffset + chunk.size;
    if (!fits32Bits(fileSize) || !fits32Bits(firstRoomOffset)) return VYN_ERR_TRUNCATED;
    parser->fileSize = static_cast<std::uint32_t>(fileSize);

    // A shorter header leaves the remaining words 0, and a longer one is read as far as we know it.
    const std::uint32_t knownBytes = std::min<std::uint32_t>(chunk.size, sizeof(HpcHeader));
    // The version is tested only once the header has been copied. A failure in either step closes
    // the parser to further parsing.
    if (reader.copy(kHeaderPayloadOffset, knownBytes, &parser->header) &&
        reader.require(isKnownVersion(parser->header.version), VYN_ERR_FORMAT)) {
        parser->firstRoomOffset = static_cast<std::uint32_t>(firstRoomOffset);
        parser->firstHpeqOffset = kOffsetNotKnown;
        parser->state = HpcState::kHeaderRead;
    } else {
        parser->state = HpcState::kFailedOrClosed;
    }
    return reader.status();
}

VynStatus hpc_assignChunkBuffers(HpcParser* parser, void* buffer, std::uint32_t size) {
    if (!parser) return VYN_ERR_BAD_ARGUMENT;
    if (parser->state > HpcState::kHeaderRead) return VYN_ERR_STATE;
    if (!buffer || size == 0) return VYN_ERR_BAD_ARGUMENT;
    // Replaces any buffer from the configuration. Only the pointer is kept, so the memory must
    // outlive the use of the records.
    parser->config.recordBuffer = buffer;
    parser->config.recordBufferSize = size;
    return VYN_OK;
}

VynStatus hpc_close(HpcParser* parser) {
    // Closing nothing counts as success. The parser's memory is not released here and stays with
    // the caller.
    if (!parser) return VYN_OK;
    parser->rooms = nullptr;
    parser->hpeqs = nullptr;
    parser->fileSize = 0;
    parser->state = HpcState::kFailedOrClosed;
    return VYN_OK;
}

void hpc_debugPrint(const char* format, ...) {
    // Longer text is cut to 4095 characters and a terminator. The zero fill keeps the array a
    // valid string even if formatting fails.
    std::array<char, 4096> text{};
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);

    // The text is already expanded, so it is written as it is; a percent sign in it must not be
    // taken for a format.
    std::fputs(text.data(), stdout);
    std::fflush(stdout);
    writeDebuggerOutput(text.data());
}

}  // namespace orv
