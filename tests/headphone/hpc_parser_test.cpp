/*
 * Builds small room files in memory, runs the parser over them and checks the statuses and the
 * blobs that come out. Parsing bundles a file image with the parser and its buffers; its open
 * takes the parser through header, buffer size, buffers and records, in the order that the parser
 * insists on, and extractRoom then fetches the first room. Damaged files are made by changing a
 * field before building or by patching bytes afterwards. Since filter data is read only on
 * extraction, many tests run both steps and take the first failure.
 */
#include "rooms/hpc_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "rooms/hpc_source.h"
#include "support/riff_builder.h"

namespace orv::test {
namespace {

constexpr std::uint32_t kStereo = 0x6;
// The payload starts after the record's id and its size, four bytes each.
constexpr std::size_t kRoomPayloadAt = kRiffFirstRecordAt + 8;

/// A parser over a file in memory.
struct Parsing {
    explicit Parsing(Bytes file, HpcParserConfig config = {}) : image(std::move(file)) {
        if (!config.read) config.read = vyn_rm_readFromImage;
        // The parser keeps pointers into this object, to the image and to the memory it lives in,
        // so a Parsing must stay where it was built.
        config.user = &image;
        EXPECT_EQ(hpc_create(&parser, &memory, nullptr, &config), VYN_OK);
    }

    /// Takes it as far towards ready as it goes.
    VynStatus open() {
        std::uint32_t size = 0;
        if (const VynStatus status = hpc_parseHeader(parser); vynFailed(status)) return status;
        if (const VynStatus status = hpc_getChunkBufferSize(parser, &size); vynFailed(status)) return status;
        records.resize(size);
        // The status can be ignored here, because hpc_readCoreChunks reports a buffer that is too
        // small.
        hpc_assignChunkBuffers(parser, records.data(), size);
        return hpc_readCoreChunks(parser);
    }

    VynStatus extractRoom() {
        HpcRoomInfo info{};
        if (const VynStatus status = hpc_getRoomInfo(parser, 0, &info); vynFailed(status)) return status;
        // The size is in bytes and the elements have two, hence the half.
        blob.resize(info.blobSize / 2);
        return hpc_extractRoom(parser, info.uuid, reinterpret_cast<RoomModelBlob*>(blob.data()),
                               info.blobSize);
    }

    template <class Header>
    [[nodiscard]] Header header() const {
        Header result;
        // Copied rather than read in place, because the blob is only sure to be aligned for 16-bit
        // words.
        std::memcpy(&result, blob.data(), sizeof result);
        return result;
    }

    FileImage image;
    HpcParser memory;
    HpcParser* parser = nullptr;
    Bytes records;
    std::vector<std::int16_t> blob;
};

/// The exponents of an entry and the first taps of each of its filters.
std::vector<std::int16_t> cutTo(const RiffEntry& entry, std::uint32_t filters, int taps) {
    std::vector<std::int16_t> words(entry.data.begin(), entry.data.begin() + filters);
    for (std::uint32_t filter = 0; filter < filters; ++filter) {
        // The filters follow the exponents, each with 1 << maxOrder taps. With two filters of
        // order 10 the second one starts at word 2 + 1024.
        std::copy_n(&entry.data[filters + (filter << entry.maxOrder)], taps, std::back_inserter(words));
    }
    return words;
}

TEST(HpcParser, RoomsShareTheTapBudgetAndGetTheReverbOfTheirOrder) {
    // The budget is maxPairs * maxTaps, shared by the room's pairs and cut to a power of two. 12 *
    // 1024 = 12288 taps over five pairs are 2457 each, so 2048, order 11. A single pair gets all
    // of 8 * 1024, order 13, although the file has 14. A budget of one tap still yields order 10,
    // and a limit of 0 leaves the file's own order.
    const struct {
        std::uint32_t maxPairs, maxTaps, mask, maxOrder, order;
    } cases[] = {{12, 1024, 0xfff, 12, 10}, {12, 1024, kStereo, 12, 12}, {12, 1024, 0x3f, 10, 10},
                 {8, 1024, 0x1, 14, 13},    {12, 1024, 0x1f, 12, 11},    {0, 1024, 0x3f, 13, 13},
                 {1, 1, 0x7, 11, 10},       {12, 1024, kStereo, 9, 9},   {12, 1024, kStereo, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        RiffRoom room = riffRoom(c.mask, c.maxOrder);
        room.sampleRate = 44100;
        Parsing file(riffFile({room}), {.maxChannelPairs = c.maxPairs, .maxBrirLength = c.maxTaps});
        ASSERT_EQ(file.open(), VYN_OK);
        ASSERT_EQ(file.extractRoom(), VYN_OK);

        const auto header = file.header<RoomModelBlob>();
        // Orders below 10 have no reverb. Above that, the gain and the cut hold the order itself
        // as a factor, so they show which entry was picked.
        const std::uint32_t reverbOrder = c.order >= 10 ? c.order : 0;
        EXPECT_EQ(std::tuple(header.uuid, header.channelMask, header.numPairs, header.brirLength,
                             header.sampleRate),
                  std::tuple(room.uuid, c.mask, room.pairs, 1 << c.order, 44100u));
        EXPECT_EQ(header.reverbGain, static_cast<int>(1000 * reverbOrder));
        EXPECT_EQ(header.reverbCut, 100 * reverbOrder);
        // The header takes 20 words. Each pair has two filters, hence twice as many exponents.
        EXPECT_TRUE(
            std::ranges::equal(std::span(file.blob).subspan(20), cutTo(room, 2 * room.pairs, 1 << c.order)));
    }
}

TEST(HpcParser, HeadphoneEqsAreCutToAPowerOfTwoWithinTheLimit) {
    const RiffEq eq = riffEq(9, 7);
    // A limit of 255 is cut down to 128, and 0 means no limit. 4096 is more than the 512 taps in
    // the file, so all of them are kept.
    for (const auto& [limit, taps] : {std::pair{128u, 128}, {255u, 128}, {1u, 1}, {0u, 512}, {4096u, 512}}) {
        // Another EQ comes first in the file, so the right one is found only by its uuid.
        Parsing file(riffFile({riffRoom(kStereo, 3)}, {riffEq(2), eq}), {.maxHpeqLength = limit});
        ASSERT_EQ(file.open(), VYN_OK);
        // 24 bytes of header, two exponents of two bytes, and two filters of two-byte taps: 128
        // taps make 540 bytes.
        const std::uint32_t size = 28 + 4 * taps;
        file.blob.resize(size / 2);
        auto* blob = reinterpret_cast<HeadphoneEqBlob*>(file.blob.data());
        EXPECT_EQ(hpc_extractHpeq(file.parser, {}, blob, size), VYN_ERR_UNSUPPORTED);
        EXPECT_EQ(hpc_extractHpeq(file.parser, eq.uuid, blob, size - 1), VYN_ERR_MEMORY_SIZE);
        ASSERT_EQ(hpc_extractHpeq(file.parser, eq.uuid, blob, size), VYN_OK);

        const auto header = file.header<HeadphoneEqBlob>();
        EXPECT_EQ(std::tuple(header.uuid, header.sampleRate, header.length),
                  std::tuple(eq.uuid, 48000u, taps));
        EXPECT_TRUE(std::ranges::equal(std::span(file.blob).subspan(12), cutTo(eq, 2, taps)));
    }
}

TEST(HpcParser, EachKindOfDamageHasItsStatus) {
    // Order 10 is the lowest that has a reverb, so dropping the last word of the data cuts into
    // that.
    const RiffRoom room = riffRoom(kStereo, 10);
    const Bytes sound = riffFile({room});
    const auto with = [&](auto change) {
        RiffRoom changed = room;
        change(changed);
        return riffFile({changed});
    };
    // The fixed part of the record is 62 bytes, and the data chunk follows directly.
    const std::size_t dataAt = kRoomPayloadAt + 62;
    // A record may have 62 + 2 * 2048 = 4158 bytes, so 4159 is too large. Several values are
    // chosen to look harmless after wrapping in 32 bits: 0xfffffff8 + 8 is 0, and 0x40000002 * 4
    // is 8. An order of 74 is 10 modulo 32, the room's real order, so a shift that drops the upper
    // bits would not notice it.
    const std::tuple<const char*, Bytes, VynStatus> cases[] = {
        {"longer header", riffFile({room}, {}, 24), VYN_OK},
        {"header without the EQ count", riffFile({room}, {}, 12), VYN_OK},
        {"minor version", patched(sound, kRiffVersionAt, 0x0100ffff), VYN_OK},
        {"no version", patched(sound, kRiffVersionAt, 0), VYN_OK},
        {"longest texts", with([](RiffRoom& r) { r.name = r.extRef = std::string(2048, 'x'); }), VYN_OK},
        {"size overstated", patched(sound, kRiffSizeAt, 0xf0000000), VYN_OK},
        {"major version", patched(sound, kRiffVersionAt, 0x02000000), VYN_ERR_FORMAT},
        {"file id", patched(sound, 0, 0), VYN_ERR_FORMAT},
        {"form", patched(sound, 8, 0), VYN_ERR_FORMAT},
        {"header id", patched(sound, 12, 0), VYN_ERR_FORMAT},
        {"size understated", patched(sound, kRiffSizeAt, sound.size() - 9), VYN_ERR_TRUNCATED},
        {"size wraps", patched(sound, kRiffSizeAt, 0xfffffff8), VYN_ERR_TRUNCATED},
        {"header size wraps", patched(sound, kRiffHeaderSizeAt, 0xfffffff0), VYN_ERR_TRUNCATED},
        {"room count", patched(patched(sound, kRiffSizeAt, 0xf0000000), kRiffRoomCountAt, 900000),
         VYN_ERR_TRUNCATED},
        {"EQ count", patched(sound, kRiffEqCountAt, 0xffffffff), VYN_ERR_TRUNCATED},
        {"record id", patched(sound, kRiffEqCountAt, 1), VYN_ERR_UNSUPPORTED_SIZE},
        {"record too large", patched(sound, kRiffFirstRecordAt + 4, 4159), VYN_ERR_FORMAT},
        {"record too small", patched(sound, kRiffFirstRecordAt + 4, 61), VYN_ERR_TRUNCATED},
        {"name too long", with([](RiffRoom& r) { r.name.resize(2049); }), VYN_ERR_TRUNCATED},
        {"name past its chunk", patched(sound, kRoomPayloadAt + 56, 100), VYN_ERR_TRUNCATED},
        {"no pairs", with([](RiffRoom& r) { r.pairs = 0; }), VYN_ERR_FORMAT},
        {"pairs overflow", with([](RiffRoom& r) { r.pairs = 0x40000002; }), VYN_ERR_FORMAT},
        {"order overflows", with([](RiffRoom& r) { r.maxOrder = 74; }), VYN_ERR_FORMAT},
        {"data id", patched(sound, dataAt, 0), VYN_ERR_FORMAT},
        {"data offset wraps", with([](RiffRoom& r) { r.dataOffset = 0xfffffffc; }), VYN_ERR_TRUNCATED},
        {"data size wraps", patched(sound, dataAt + 4, 0xfffffff0), VYN_ERR_TRUNCATED},
        {"no data", with([](RiffRoom& r) { r.data.clear(); }), VYN_ERR_BAD_ARGUMENT},
        {"reverb cut short", with([](RiffRoom& r) { r.data.pop_back(); }), VYN_ERR_BAD_ARGUMENT},
    };
    for (const auto& [what, bytes, expected] : cases) {
        Parsing file(bytes);
        const VynStatus status = file.open();
        // Damage to the filter data passes open and shows only when the room is extracted.
        EXPECT_EQ(vynFailed(status) ? status : file.extractRoom(), expected) << what;
    }
}

TEST(HpcParser, AFileThatEndsEarlyIsTruncatedWhereverItEnds) {
    // A low order keeps the file short, as the parser runs once for every possible length.
    const Bytes whole = riffFile({riffRoom(kStereo, 2)});
    for (auto end = whole.begin(); end != whole.end(); ++end) {
        Parsing file({whole.begin(), end});
        const VynStatus status = file.open();
        ASSERT_EQ(vynFailed(status) ? status : file.extractRoom(), VYN_ERR_TRUNCATED) << end - whole.begin();
    }
}

template <int Status, std::uint32_t MostBytes>
HpcReadStatus readOddly(const std::uint8_t** data, std::uint32_t* delivered, HpcParser* parser,
                        std::uint32_t offset, std::uint32_t length, void* user) {
    vyn_rm_readFromImage(data, delivered, parser, offset, length, user);
    // Up to the first record's payload the true count stands, so the header can still be read.
    // From there on at most MostBytes are reported, while the data pointer remains the real one.
    if (offset >= kRoomPayloadAt) *delivered = std::min(length, MostBytes);
    return static_cast<HpcReadStatus>(Status);
}

TEST(HpcParser, TheCallbacksAnswersArePassedUp) {
    const std::pair<HpcReadCallback, VynStatus> cases[] = {
        {readOddly<1, 999>, VYN_WARN_READ_STATUS}, {readOddly<-1, 999>, VYN_ERR_TRUNCATED},
        {readOddly<-2, 999>, VYN_ERR_READ_FAILED}, {readOddly<-3, 999>, VYN_ERR_READ_FAILED},
        {readOddly<2, 999>, VYN_ERR_UNSUPPORTED},  {readOddly<0, 0>, VYN_ERR_TRUNCATED}};
    const Bytes bytes = riffFile({riffRoom(kStereo, 2)});
    // The status 1 is only a warning, so open carries on and returns it at the end. The negative
    // ones stop it.
    for (const auto& [read, expected] : cases) EXPECT_EQ(Parsing(bytes, {.read = read}).open(), expected);

    // Records may arrive in pieces; data may not.
    Parsing piecemeal(bytes, {.read = readOddly<0, 9>});
    ASSERT_EQ(piecemeal.open(), VYN_OK);
    // The record was put together from pieces of at most nine bytes, and the mask shows that they
    // were joined in the right places.
    EXPECT_EQ(piecemeal.parser->rooms[0].channelMask, kStereo);
    EXPECT_EQ(piecemeal.extractRoom(), VYN_ERR_TRUNCATED);
}

TEST(HpcParser, CallsMustComeInOrder) {
    const Bytes bytes = riffFile({riffRoom(kStereo, 2)});
    Parsing file(bytes);
    std::uint32_t number = 0;
    EXPECT_EQ(hpc_getRoomCount(file.parser, &number), VYN_ERR_STATE);
    EXPECT_EQ(hpc_readCoreChunks(file.parser), VYN_ERR_STATE);
    ASSERT_EQ(hpc_parseHeader(file.parser), VYN_OK);
    EXPECT_EQ(hpc_parseHeader(file.parser), VYN_ERR_STATE);
    EXPECT_EQ(file.extractRoom(), VYN_ERR_STATE);

    ASSERT_EQ(hpc_getChunkBufferSize(file.parser, &number), VYN_OK);
    file.records.resize(number);
    // One byte too few. This does not spoil the parser: the right size can be assigned afterwards
    // and the reading tried again.
    hpc_assignChunkBuffers(file.parser, file.records.data(), number - 1);
    EXPECT_EQ(hpc_readCoreChunks(file.parser), VYN_ERR_MEMORY_SIZE);
    hpc_assignChunkBuffers(file.parser, file.records.data(), number);
    ASSERT_EQ(hpc_readCoreChunks(file.parser), VYN_OK);
    // Once the records are read, the buffer can no longer be exchanged.
    EXPECT_EQ(hpc_assignChunkBuffers(file.parser, file.records.data(), number), VYN_ERR_STATE);
    hpc_close(file.parser);
    EXPECT_EQ(file.extractRoom(), VYN_ERR_STATE);

    const auto stateAfterDamageAt = [&](std::size_t offset) {
        Parsing damaged(patched(bytes, offset, 0xffffffff));
        damaged.open();
        return damaged.parser->state;
    };
    // A wrong file id leaves the parser as it was created, whereas damage found later in the file
    // puts it out of use.
    EXPECT_EQ(stateAfterDamageAt(0), HpcState::kCreated);
    EXPECT_EQ(stateAfterDamageAt(kRiffVersionAt), HpcState::kFailedOrClosed);
    EXPECT_EQ(stateAfterDamageAt(kRiffFirstRecordAt), HpcState::kFailedOrClosed);
}

TEST(HpcParser, TakesItsMemoryFromTheAllocatorWhenGivenNone) {
    HpcParser memory;
    // Hands out its own context as the block, so the parser must end up in memory. A null context
    // then plays the part of a failed allocation.
    VynAllocator allocator{[](std::uint32_t, std::uint32_t, void* context) { return context; }, nullptr,
                           &memory};
    const HpcParserConfig config{.read = vyn_rm_readFromImage};
    HpcParser* parser = nullptr;
    EXPECT_EQ(hpc_create(&parser, nullptr, &allocator, &config), VYN_OK);
    EXPECT_EQ(parser, &memory);

    allocator.context = nullptr;
    EXPECT_EQ(hpc_create(&parser, nullptr, &allocator, &config), VYN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(hpc_create(&parser, nullptr, nullptr, &config), VYN_ERR_BAD_ARGUMENT);
    // The pointer still held the first parser before the failed calls, so null here means that
    // they cleared it.
    EXPECT_EQ(parser, nullptr);
}

}  // namespace
}  // namespace orv::test
