/*
 * Loads a room-model file into memory, runs the parser over it and then lists, dumps or selects
 * its records. `HpcFile` owns the file image and the parser's buffers for one request, and takes
 * the parser through its steps in the order it demands. `Rooms` and `HeadphoneEqs` describe the
 * two record lists to the templates, which do the walking, searching and extracting for both. A
 * selection ends with the blob in `out` and the record's UUID in the shared layer state, while
 * showing and dumping leave `out` alone.
 */
#include "rooms/hpc_source.h"

#include <memory>
#include <utility>

#include "rooms/report.h"
#include "rooms/uuid_text.h"

namespace orv {
namespace {

// The two lists of a file, so that what is done with both is written once.

struct Rooms {
    using Info = HpcRoomInfo;
    using Blob = RoomModelBlob;
    static constexpr auto getCount = hpc_getRoomCount;
    static constexpr auto getInfo = hpc_getRoomInfo;
    static constexpr auto checkData = hpc_checkRoomData;
    static constexpr auto extract = hpc_extractRoom;
    static constexpr auto extractAt = hpc_extractRoomAt;
    // A pointer to a member, so that `select` can write the UUID to the right field of the state
    // without knowing which list it serves.
    static constexpr auto kUuidText = &VynRmState::roomUuidText;
    static constexpr auto kKind = EntrySummary::Kind::kRoom;
    static constexpr const char* kNotFound = "Room model not found\n";
};

struct HeadphoneEqs {
    using Info = HpcHpeqInfo;
    using Blob = HeadphoneEqBlob;
    static constexpr auto getCount = hpc_getHpeqCount;
    static constexpr auto getInfo = hpc_getHpeqInfo;
    static constexpr auto checkData = hpc_checkHpeqData;
    static constexpr auto extract = hpc_extractHpeq;
    static constexpr auto extractAt = hpc_extractHpeqAt;
    static constexpr auto kUuidText = &VynRmState::headphoneEqUuidText;
    static constexpr auto kKind = EntrySummary::Kind::kHeadphoneEq;
    static constexpr const char* kNotFound = "Headphone EQ not found\n";
};

/// A parser with the memory that it works in.
class HpcFile {
public:
    HpcFile() = default;
    // The body runs before the members are destroyed, so the parser is closed while its own
    // memory, its records and the image still exist.
    ~HpcFile() { hpc_close(m_parser); }

    // Must succeed before the parser is used. The steps follow the parser's state machine: the
    // header gives the counts, the counts give the buffer size, and the records can be read only
    // once that buffer is assigned.
    VynStatus open(const VynRmState& settings) {
        VynStatus status = readFileImage(settings.hpcPath.text(), kMaxReadingBytes, m_image);
        if (vynFailed(status)) return status;

        // Keeps the result in `status` for the return below and prints the message only on
        // failure. The `||` chain stops at the first step that fails, so one message appears.
        // Warnings don't stop it, and `open` then answers plain `VYN_OK`.
        const auto fails = [&status](VynStatus result, const char* message) {
            status = result;
            if (vynFailed(status)) hpc_debugPrint("%s", message);
            return vynFailed(status);
        };
        std::uint32_t recordBytes = 0;
        if (fails(create(settings), "Failed to create parser \n") ||
            fails(hpc_parseHeader(m_parser), "Failed to parse header \n") ||
            fails(hpc_getChunkBufferSize(m_parser, &recordBytes), "Failed to get chunk buffer size \n") ||
            fails(assignRecordBuffer(recordBytes), "Failed to assign chunk buffers \n") ||
            fails(hpc_readCoreChunks(m_parser), "Failed to read core chunks \n")) {
            return status;
        }
        return VYN_OK;
    }

    // The parser still belongs to this object and must not be used after it is gone.
    [[nodiscard]] HpcParser* parser() const { return m_parser; }

private:
    VynStatus create(const VynRmState& settings) {
        // The parser keeps the address of `m_image` and reads through it later, so this object has
        // to stay where it is. The unique pointers already rule out copying. There is no record
        // buffer yet, since its size depends on the header.
        const HpcParserConfig config{.read = vyn_rm_readFromImage,
                                     .maxChannelPairs = static_cast<std::uint32_t>(settings.maxChannelPairs),
                                     .maxBrirLength = static_cast<std::uint32_t>(settings.maxBrirLength),
                                     .maxHpeqLength = static_cast<std::uint32_t>(settings.maxHpeqLength),
                                     .user = &m_image};
        m_parserMemory = std::make_unique<std::byte[]>(hpc_getInstanceSize());
        return hpc_create(&m_parser, m_parserMemory.get(), nullptr, &config);
    }

    // The size comes from counts in the file, so it is capped before anything is allocated. A room
    // record holds two texts of 2049 bytes each, so 1000 rooms already ask for more than 4 MB.
    VynStatus assignRecordBuffer(std::uint32_t bytes) {
        if (bytes > kMaxReadingBytes) return VYN_ERR_MEMORY_SIZE;
        // The bytes can stay uninitialised because `readRecords` constructs each record in place
        // before filling it.
        m_records = std::make_unique_for_overwrite<std::byte[]>(bytes);
        return hpc_assignChunkBuffers(m_parser, m_records.get(), bytes);
    }

    FileImage m_image;
    std::unique_ptr<std::byte[]> m_parserMemory;
    std::unique_ptr<std::byte[]> m_records;
    // Lives inside `m_parserMemory`, so it is closed but never deleted.
    HpcParser* m_parser = nullptr;
};

/// Calls `visit(info, index)` in file order, up to the first failure.
template <class List>
VynStatus forEachRecord(HpcParser* parser, const auto& visit) {
    std::uint32_t count = 0;
    // If the count can't be had, the failed status keeps the loop from running and is returned as
    // it is.
    VynStatus status = List::getCount(parser, &count);
    for (std::uint32_t index = 0; index < count && !vynFailed(status); ++index) {
        typename List::Info info{};
        status = List::getInfo(parser, index, &info);
        if (!vynFailed(status)) status = visit(info, index);
    }
    return status;
}

// Gives the first match, as `List::extract` does. The walk goes on to the end of the list, so
// `!found` is what keeps a later duplicate from replacing it. A failed walk isn't reported and
// simply ends the search.
template <class List>
std::optional<std::uint32_t> findUuid(HpcParser* parser, const VynUuid& uuid) {
    std::optional<std::uint32_t> found;
    forEachRecord<List>(parser, [&](const auto& info, std::uint32_t index) {
        if (!found && info.uuid == uuid) found = index;
        return VYN_OK;
    });
    return found;
}

template <class List>
VynStatus notFound() {
    printMessage(List::kNotFound);
    return VYN_ERR_BAD_ARGUMENT;
}

// A UUID takes precedence over `wantedIndex`. `out` and the noted UUID change only after a
// successful extraction, so a failure leaves the previous selection in place.
template <class List>
VynStatus select(HpcParser* parser, const VynUuid* uuid, std::uint32_t wantedIndex, VynRmBlob& out) {
    const std::optional<std::uint32_t> index = uuid ? findUuid<List>(parser, *uuid) : wantedIndex;
    typename List::Info info{};
    if (!index || vynFailed(List::getInfo(parser, *index, &info))) return notFound<List>();
    // Has to come before the allocation: until the data is known to be there, `blobSize` is just a
    // number from the file.
    if (const VynStatus status = List::checkData(parser, *index); vynFailed(status)) return status;

    VynRmBlob bytes(info.blobSize);
    auto* blob = reinterpret_cast<typename List::Blob*>(bytes.data());
    // Both lookups by UUID take the first match, so the record extracted here is the one whose
    // `blobSize` sized the buffer.
    const VynStatus status = uuid ? List::extract(parser, *uuid, blob, info.blobSize)
                                  : List::extractAt(parser, *index, blob, info.blobSize);
    if (vynFailed(status)) return status;

    // The text is formatted first, so the locked state is held for a single assignment.
    const VynRmUuidText uuidText(formatUuid(info.uuid).c_str());
    (*LockedRmState()).*List::kUuidText = uuidText;
    out = std::move(bytes);
    return status;
}

template <class List>
EntrySummary summarise(const typename List::Info& info, std::uint32_t index) {
    EntrySummary summary{.kind = List::kKind,
                         .index = index,
                         .name = info.name,
                         .uuidText = formatUuid(info.uuid),
                         .channelMask = 0,
                         .blobBytes = info.blobSize,
                         .extRefType = info.extRefType,
                         .extRef = info.extRefType == kHpcNoExtRef ? "\n" : info.extRef};
    // Must be `if constexpr`, because `HpcHpeqInfo` has no `channelMask` and a plain `if` would
    // not compile for it.
    if constexpr (List::kKind == EntrySummary::Kind::kRoom) summary.channelMask = info.channelMask;
    return summary;
}

template <class List>
VynStatus showList(HpcParser* parser) {
    return forEachRecord<List>(parser, [](const auto& info, std::uint32_t index) {
        showEntry(summarise<List>(info, index));
        return VYN_OK;
    });
}

template <class List>
VynStatus dumpList(HpcParser* parser, SourceDump& source) {
    return forEachRecord<List>(parser, [&](const auto& info, std::uint32_t index) {
        // A refused record has no words to write, and keeps no other record out of the dump.
        if (info.blobSize == 0) return VYN_OK;
        // Extracting by index rather than by UUID lets records that share a UUID each appear with
        // their own data.
        VynRmBlob blob;
        if (const VynStatus status = select<List>(parser, nullptr, index, blob); vynFailed(status)) {
            return status;
        }
        source.add(summarise<List>(info, index), blob);
        // Returning the dump's status ends the walk as soon as an entry can't be added.
        return source.status();
    });
}

VynStatus show(HpcParser* parser, const std::string& origin) {
    printMessage(origin + "\n");
    const VynStatus status = showList<Rooms>(parser);
    return vynFailed(status) ? status : showList<HeadphoneEqs>(parser);
}

VynStatus dump(HpcParser* parser, const std::string& origin) {
    SourceDump source(origin);
    if (vynFailed(source.status())) return source.status();
    const VynStatus status = dumpList<Rooms>(parser, source);
    return vynFailed(status) ? status : dumpList<HeadphoneEqs>(parser, source);
}

}  // namespace

VynStatus vyn_rm_processHpc(const VynRmState& settings, VynRmMode mode, const char* uuidText,
                            std::int32_t index, VynRmBlob& out) {
    HpcFile file;
    if (const VynStatus status = file.open(settings); vynFailed(status)) return status;
    const std::string origin = std::string("HPC file ") + settings.hpcPath.text();
    if (mode == VynRmMode::kShow) return show(file.parser(), origin);
    if (mode == VynRmMode::kDump) return dump(file.parser(), origin);

    const bool wantsRoom = mode == VynRmMode::kSelectRoom;
    const auto selectRecord = wantsRoom ? vyn_rm_selectRoom : vyn_rm_selectHeadphoneEq;
    // Without a UUID the index decides. With one the index is ignored, and text that doesn't scan
    // as a UUID counts as not found instead of falling back to the index.
    if (!uuidText) return selectRecord(file.parser(), nullptr, index, out);
    if (const auto uuid = scanUuid(uuidText)) return selectRecord(file.parser(), &*uuid, index, out);
    return wantsRoom ? notFound<Rooms>() : notFound<HeadphoneEqs>();
}

VynStatus vyn_rm_selectRoom(HpcParser* parser, const VynUuid* uuid, std::int32_t index, VynRmBlob& out) {
    // A negative index wraps to a huge one, -1 to 4294967295, and so goes through the same lookup
    // as an index past the end.
    return select<Rooms>(parser, uuid, static_cast<std::uint32_t>(index), out);
}

VynStatus vyn_rm_selectHeadphoneEq(HpcParser* parser, const VynUuid* uuid, std::int32_t index,
                                   VynRmBlob& out) {
    // Choosing no EQ is a success that leaves `out` as the caller passed it. This must precede the
    // cast, which would turn the index into an ordinary lookup. A UUID overrides it.
    if (!uuid && index == kNoHeadphoneEq) return VYN_OK;
    return select<HeadphoneEqs>(parser, uuid, static_cast<std::uint32_t>(index), out);
}

// Delivers the whole range or nothing, so `HpcReader::copy` finishes in one pass. The pointer
// leads into the image itself and stays valid as long as the image does.
HpcReadStatus vyn_rm_readFromImage(const std::uint8_t** data, std::uint32_t* delivered, HpcParser* /*parser*/,
                                   std::uint32_t offset, std::uint32_t length, void* user) {
    const auto& image = *static_cast<const FileImage*>(user);
    // The sum needs 64 bits: offset 4294967290 plus length 10 would wrap to 4 in 32 bits and pass.
    // Before the header is read, this is the only bounds check, as the reader doesn't know a file
    // size yet.
    if (std::uint64_t{offset} + length > image.size()) return HpcReadStatus::kPastEnd;
    *data = image.data() + offset;
    *delivered = length;
    return HpcReadStatus::kOk;
}

}  // namespace orv
