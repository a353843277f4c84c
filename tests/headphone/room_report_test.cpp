/*
 * Pins down, character by character, the two text forms of a room file: the summary that show()
 * prints and the C source that dump() writes to kDumpPath. The first tests go through the fixture,
 * with a RIFF file and then a container as the source. The last two drive SourceDump directly,
 * adding entries one at a time, to see where it stops as the text grows. The tests share one
 * relative output path, so each depends on what stands at that path when it starts.
 */
#include "headphone/room_layer_rig.h"
#include "rooms/report.h"
#include "support/container_builder.h"
#include "support/riff_builder.h"

namespace orv::test {
namespace {

constexpr const char* kDumpPath = "zel-vyn-rmtable.c";

using RoomReport = RoomLayerTest;

TEST_F(RoomReport, OfARiffFile) {
    RiffRoom room = riffRoom(0x1, 0, 1);
    room.name = "Hall";
    room.data = {15, 14, 0x1234, -2};
    RiffEq eq = riffEq(0, 2);
    eq.name = "Flat";
    eq.extRefType = 0;
    eq.extRef = "eq:flat";
    eq.data = {1, 2, 3, 4};
    useRiff(riffFile({room}, {eq}));

    EXPECT_EQ(show(), VYN_OK);
    // Bytes counts the whole blob, not just the data given above: the dump below shows 20 header
    // words and 4 data words for the room, so 24 * 2 = 48, and 12 + 4 words for the headphone, so
    // 32.
    EXPECT_EQ(printed(), R"(HPC file rooms.hpc
Room 0: Name=Hall UUID=01abcdef-0405-0607-0809-0a0b0c0d0e0f ChannelMask=0x00000001 Bytes=48
        extRefType=65535

Headphone 0: Name=Flat UUID=02abcdef-0405-0607-0809-0a0b0c0d0e0f Bytes=32
        extRefType=0eq:flat
)");

    EXPECT_EQ(dump(), VYN_OK);
    // Words are little-endian pairs of bytes, so a UUID that starts 01 ab cd ef appears as 0xab01,
    // 0xefcd, and the -2 in the data as 0xfffe. The first group of the UUID names the array.
    EXPECT_EQ(readFile(kDumpPath), R"(/* HPC file rooms.hpc */
/* Room 0: Name=Hall UUID=01abcdef-0405-0607-0809-0a0b0c0d0e0f ChannelMask=0x00000001 Bytes=48 */
const unsigned short room_0x01abcdef[24] =
{
    0xab01, 0xefcd, 0x0504, 0x0706, 0x0908, 0x0b0a, 0x0d0c, 0x0f0e, 0x0001, 0x0000, 0x0001, 0x0000, 0x0001, 0x0000, 0xbb80, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x000f, 0x000e, 0x1234, 0xfffe,
};
/* HPC file rooms.hpc */
/* Headphone 0: Name=Flat UUID=02abcdef-0405-0607-0809-0a0b0c0d0e0f Bytes=32 */
const unsigned short headphone_0x02abcdef[16] =
{
    0xab02, 0xefcd, 0x0504, 0x0706, 0x0908, 0x0b0a, 0x0d0c, 0x0f0e, 0xbb80, 0x0000, 0x0001, 0x0000, 0x0001, 0x0002, 0x0003, 0x0004,
};
)");
    EXPECT_EQ(text(ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR), "02abcdef-0405-0607-0809-0a0b0c0d0e0f");
    // Showing and dumping read the file without giving the engine a room or an equaliser.
    EXPECT_FALSE(engine.room || engine.eq);
}

TEST_F(RoomReport, OfAContainerWhoseDumpStopsAtARoomOfAnotherRate) {
    // The -6 and 400 come out as 32-bit values with the low word first: 0xfffa, 0xffff and 0x0190,
    // 0x0000. The UUID "short" leaves the eight UUID words zero.
    const ContainerRoom hall{
        {"short", "Hall */", "room:hall", 1, {{48000, {15, 14, 0x1234, -2}}}}, 0x1, 1, -6, 400};
    const ContainerRoom studio{{"", "Studio", {}, 1, {{44100, {1, 2, 3, 4}}}}, 0x2, 1};
    // The dump keeps 1, 2, 3, 4 of these six values and leaves out the two 9s, the fourth and the
    // sixth.
    const ContainerEq eq{
        "AB000000-0000-0000-0000-000000000000", "Flat", {}, 1, {{48000, {1, 2, 3, 9, 4, 9}}}};
    const ContainerEq bright{"b", "Bright", "eq:bright", 1, {{48000, {1, 2, 3, 4}}}};
    useContainer(container({hall}, {eq}) + container({studio}, {bright}));

    EXPECT_EQ(show(), VYN_OK);
    EXPECT_EQ(printed(), R"(Room 0: Name=Hall */ UUID=short ChannelMask=0x00000001 Bytes=48
        extRefType=0room:hall
Headphone 0: Name=Flat UUID=AB000000-0000-0000-0000-000000000000        extRefType=-1
Room 1: Name=Studio UUID= ChannelMask=0x00000002 Bytes=0
        extRefType=-1
Headphone 1: Name=Bright UUID=b        extRefType=0eq:bright
)");

    // Studio has data at 44100 only, so it shows as Bytes=0 and ends the dump with an error. Hall
    // and Flat, added before it, stay in the file, and Bright is never reached.
    EXPECT_EQ(dump(), VYN_ERR_STATE);
    EXPECT_EQ(readFile(kDumpPath), R"(/* ZELCS file rooms.zelcs */
/* Room 0: Name=Hall * / UUID=short ChannelMask=0x00000001 Bytes=48 */
const unsigned short room_0xshort[24] =
{
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0001, 0x0000, 0x0001, 0x0000, 0x0001, 0x0000, 0xbb80, 0x0000,
    0xfffa, 0xffff, 0x0190, 0x0000, 0x000f, 0x000e, 0x1234, 0xfffe,
};
/* ZELCS file rooms.zelcs */
/* Headphone 0: Name=Flat UUID=AB000000-0000-0000-0000-000000000000 */
const unsigned short headphone_0xAB000000[16] =
{
    0x00ab, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0xbb80, 0x0000, 0x0001, 0x0000, 0x0001, 0x0002, 0x0003, 0x0004,
};
)");
}

TEST_F(RoomReport, ADumpThatCannotBeCreatedFails) {
    // A directory in the file's place makes opening it for writing fail whatever rights the user
    // has. Even an empty container reports this.
    std::filesystem::create_directory(kDumpPath);
    useContainer({});
    EXPECT_EQ(dump(), VYN_ERR_OPEN_FAILED);
    useRiff(riffFile({riffRoom(0x6, 0)}));
    EXPECT_EQ(dump(), VYN_ERR_OPEN_FAILED);
}

TEST_F(RoomReport, ADumpEndsBeforeItFillsTheDisk) {
    const EntrySummary entry{EntrySummary::Kind::kRoom, 0, "", "", 0, {}, 0, ""};
    {
        SourceDump source("");
        source.add(entry, VynRmBlob(40));
        // Together the two blobs come to 40 + kMaxReadingBytes - 38, two more than the limit,
        // though neither exceeds it alone.
        source.add(entry, VynRmBlob(kMaxReadingBytes - 38));
        EXPECT_EQ(source.status(), VYN_ERR_MEMORY_SIZE);
        EXPECT_LT(std::filesystem::file_size(kDumpPath), 1000u);
    }

    // Written out, a quarter of 256 MiB of words takes more than 256 MiB.
    SourceDump source("");
    source.add(entry, VynRmBlob(std::size_t{64} << 20));
    EXPECT_EQ(source.status(), VYN_ERR_MEMORY_SIZE);
    // A word of two bytes takes eight characters, such as "0x000f, ", so the text is four times
    // the blob and the indents push it over. The refused entry leaves not even its heading behind.
    EXPECT_EQ(std::filesystem::file_size(kDumpPath), 0u);
}

TEST_F(RoomReport, ADumpStopsBeforeTheEntryThatWouldTakeItPastItsLimit) {
    const EntrySummary entry{EntrySummary::Kind::kRoom, 0, "Hall", "01abcdef", 0x6, 4000, 0, ""};
    const VynRmBlob blobs[] = {VynRmBlob(40), VynRmBlob(4000), VynRmBlob(400)};
    std::vector<std::uintmax_t> ends{0};
    {
        SourceDump source("HPC file rooms.hpc");
        for (const VynRmBlob& blob : blobs) {
            source.add(entry, blob);
            // The size is read while the dump is still open, so an entry has to reach the file
            // before add returns. ends[n] is then the length after n entries.
            ends.push_back(std::filesystem::file_size(kDumpPath));
        }
        EXPECT_EQ(source.status(), VYN_OK);
    }
    const std::string whole = readFile(kDumpPath);

    // The limit is inclusive: ends[2] still admits two entries, and one byte less admits one. In
    // that case the blob of 4000 is refused and the blob of 400, which would still fit, must not
    // follow it, because a refusal is final.
    const std::pair<std::uintmax_t, std::size_t> cases[] = {
        {ends[3], 3}, {ends[3] - 1, 2}, {ends[2], 2}, {ends[2] - 1, 1}, {ends[1] - 1, 0}};
    for (const auto& [limit, entries] : cases) {
        {
            SourceDump source("HPC file rooms.hpc", limit);
            for (const VynRmBlob& blob : blobs) source.add(entry, blob);
            EXPECT_EQ(source.status(), entries == std::size(blobs) ? VYN_OK : VYN_ERR_MEMORY_SIZE) << limit;
        }
        const std::string written = readFile(kDumpPath);
        EXPECT_EQ(written.size(), ends[entries]) << limit;
        EXPECT_TRUE(whole.starts_with(written)) << limit;
    }
}

}  // namespace
}  // namespace orv::test
