/*
 * Drives the layer between a caller and an engine: a path is set, then a room or headphone EQ is
 * selected by index or UUID, and the layer reads the file and hands over a blob. The tests build
 * RIFF files or containers, write them through the fixture and compare what RecordingEngine
 * received. Reading happens at the selection and not when the path is set, so limits changed in
 * between still count. The layer's state is shared by the whole process, hence the reset in the
 * fixture and the test with two threads.
 */
#include <numeric>
#include <set>
#include <thread>

#include "headphone/engine_rig.h"
#include "headphone/room_layer_rig.h"
#include "rooms/uuid_text.h"
#include "support/captured_log.h"
#include "support/container_builder.h"
#include "support/measure.h"
#include "support/riff_builder.h"

namespace orv::test {
namespace {

using RoomLayer = RoomLayerTest;

constexpr VynParamId kHpcFile = ZEL_PARAM_VYN_APP_HPC_FILE_STR;
constexpr VynParamId kZelcsFile = ZEL_PARAM_VYN_APP_ZELCS_FILE_STR;
constexpr VynParamId kRoomUuid = ZEL_PARAM_VYN_APP_ROOM_UUID_STR;
constexpr VynParamId kEqUuid = ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR;

Blob stereoRoom(std::uint8_t seed, std::uint32_t sampleRate = 48000) {
    return noiseRoom(kVynLayout2_0, 8, sampleRate, seed).blob();
}

template <class Header>
Header headerOf(const std::optional<Blob>& blob) {
    Header header;
    // Copied out because the blob is only bytes. `value()` throws if the engine has received
    // nothing.
    std::memcpy(&header, blob.value().data(), sizeof header);
    return header;
}

TEST_F(RoomLayer, StartsWithoutAFileAndLeavesOtherIdsToTheEngine) {
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_ROOM_ID_I32), 0);
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32), -1);
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32), 12);
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32), 1024);
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32), 128);
    EXPECT_EQ(text(kRoomUuid), "unknown");
    EXPECT_EQ(engine.selectRoom(5), VYN_ERR_OPEN_FAILED);
    // The index is kept even though the selection failed.
    EXPECT_EQ(get<std::int32_t>(ZEL_PARAM_VYN_APP_ROOM_ID_I32), 5);

    std::int32_t value = 0;
    EXPECT_EQ(vyn_rm_getParam(&engine.table, ZEL_PARAM_VYN_GAIN_I32, &value), VYN_NOT_HANDLED);
    EXPECT_EQ(vyn_rm_setParam(&engine.table, ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL, nullptr), VYN_NOT_HANDLED);
    EXPECT_EQ(vyn_rm_getParam(&engine.table, ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL, &value), VYN_ERR_BAD_ARGUMENT);
    // Relies on the ids from kHpcFile up to the show command being consecutive. The loop stops
    // before that command, which takes null as its normal argument.
    for (VynParamId id = kHpcFile; id < ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL; ++id) {
        EXPECT_EQ(vyn_rm_getParam(&engine.table, id, nullptr), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(vyn_rm_setParam(&engine.table, id, nullptr), VYN_ERR_BAD_ARGUMENT);
    }
}

TEST_F(RoomLayer, OnePathReplacesTheOtherAndTextsAreCut) {
    engine.setText(kZelcsFile, std::string(300, 'z'));
    const char* ownText = get<const char*>(kZelcsFile);
    // Passes the layer its own buffer. Setting one path empties the other, so the text has to be
    // copied before the old path is cleared.
    EXPECT_EQ(vyn_rm_setParam(&engine.table, kHpcFile, &ownText), VYN_OK);
    EXPECT_EQ(text(kHpcFile), std::string(255, 'z'));
    EXPECT_EQ(text(kZelcsFile), "");
    engine.setText(kEqUuid, std::string(64, 'u'));
    EXPECT_EQ(text(kEqUuid), std::string(63, 'u'));
}

TEST_F(RoomLayer, TheRegistryDescribesEachOfItsParametersOnce) {
    std::multiset<VynParamId> ids;
    EXPECT_EQ(kVynParamRegistry.roomModelLayer[0]->kind, VynParamEntry::Kind::kGroup);
    // Entry 0 of the layer's list is the group itself, so the walk starts at 1. Both lists end
    // with a null pointer.
    for (VynParamList entry : {kVynParamRegistry.roomModelLayer + 1, kVynParamRegistry.limits}) {
        for (; *entry; ++entry) {
            const auto& descriptor = static_cast<const VynParamDescriptor&>(**entry);
            ids.insert(descriptor.id);
            if (descriptor.range->kind != VynParamRange::Kind::kIntRange) continue;
            EXPECT_EQ(descriptor.range->intRange.defaultValue, get<std::int32_t>(descriptor.id))
                << descriptor.key;
        }
    }
    EXPECT_EQ(ids.size(), 11u);
    for (VynParamId id = kHpcFile; id <= ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL; ++id) EXPECT_EQ(ids.count(id), 1u);
}

TEST_F(RoomLayer, PathsThatAreNoOrdinaryFilesFailWithoutBeingRead) {
    for (const VynParamId id : {kHpcFile, kZelcsFile}) {
        for (const char* path : {"missing", ".", "/dev/zero", "NUL"}) {
            engine.setText(id, path);
            EXPECT_EQ(engine.selectRoom(0), VYN_ERR_OPEN_FAILED) << path;
            EXPECT_EQ(engine.selectEq(0), VYN_ERR_OPEN_FAILED) << path;
        }
    }
    EXPECT_EQ(printed(), "");

    useContainer({});
    // Grown to one byte above the limit. The same file gives a different error depending on
    // whether it is read as a container or as RIFF.
    std::filesystem::resize_file("rooms.zelcs", kMaxReadingBytes + 1);
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_BAD_FILE);
    engine.setText(kHpcFile, "rooms.zelcs");
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_MEMORY_SIZE);
}

TEST_F(RoomLayer, RiffSelectionByIndexGetsItsOwnRecordAndByUuidTheFirst) {
    // Rooms 1 and 2 share a UUID, as do both EQs. Index 2 must give the mask 0x1f, while the UUID
    // finds the first match, room 1 with mask 0x7. Likewise EQ 1 has 2^3 = 8 taps, and its UUID
    // leads back to EQ 0 with 4.
    useRiff(riffFile({riffRoom(0x6, 3, 1), riffRoom(0x7, 3, 0xfa), riffRoom(0x1f, 3, 0xfa)},
                     {riffEq(2, 9), riffEq(3, 9)}));
    ASSERT_EQ(engine.selectRoom(2), VYN_OK);
    EXPECT_EQ(headerOf<RoomModelBlob>(engine.room).channelMask, 0x1fu);
    EXPECT_EQ(text(kRoomUuid), "faabcdef-0405-0607-0809-0a0b0c0d0e0f");
    ASSERT_EQ(engine.setText(kRoomUuid, "FAABCDEF-0405-0607-0809-0A0B0C0D0E0F"), VYN_OK);
    EXPECT_EQ(headerOf<RoomModelBlob>(engine.room).channelMask, 0x7u);
    EXPECT_EQ(text(kRoomUuid), "faabcdef-0405-0607-0809-0a0b0c0d0e0f");

    // An EQ index of -1 succeeds without sending anything.
    EXPECT_EQ(engine.selectEq(-1), VYN_OK);
    EXPECT_FALSE(engine.eq);
    ASSERT_EQ(engine.selectEq(1), VYN_OK);
    EXPECT_EQ(headerOf<HeadphoneEqBlob>(engine.eq).length, 8);
    ASSERT_EQ(engine.setText(kEqUuid, text(kEqUuid)), VYN_OK);
    EXPECT_EQ(headerOf<HeadphoneEqBlob>(engine.eq).length, 4);
    EXPECT_EQ(printed(), "");

    engine.answer = VYN_ERR_MEMORY_SIZE;
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_MEMORY_SIZE);
}

TEST_F(RoomLayer, WhatARiffFileLacksIsNotFound) {
    useRiff(riffFile({riffRoom(0x6, 3)}, {riffEq(2)}));
    // The second index is -2 because -1 is a valid choice for the EQ.
    for (const std::int32_t index : {1, -2}) {
        EXPECT_EQ(engine.selectRoom(index), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(engine.selectEq(index), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(printed(), "Room model not found\nHeadphone EQ not found\n");
    }
    // The last two would be read as the room's UUID, a byte at a time.
    for (const char* uuid :
         {"", "01abcdef-0405-0607-0809-0a0b0c0d0e00", "01abcdef0-405-0607-0809-0a0b0c0d0e0f",
          " 01abcdef-0405-0607-0809-0a0b0c0d0e0f", "01abcdef-0405-0607-0809-0a0b0c0d0e f"}) {
        EXPECT_EQ(engine.setText(kRoomUuid, uuid), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(engine.setText(kEqUuid, uuid), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(printed(), "Room model not found\nHeadphone EQ not found\n");
    }
    EXPECT_FALSE(engine.room || engine.eq);
}

TEST_F(RoomLayer, TheLimitsCutTheFiltersOfTheNextRiffReading) {
    // The order is a power of two: 2^13 = 8192 room taps are cut to 2048, and 2^9 = 512 EQ taps to
    // 64. The limits are set after the path but before the first selection, which is when they are
    // applied.
    useRiff(riffFile({riffRoom(0x6, 13)}, {riffEq(9)}));
    engine.setInteger(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32, 2);
    engine.setInteger(ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32, 2048);
    engine.setInteger(ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32, 64);
    ASSERT_EQ(engine.selectRoom(0), VYN_OK);
    ASSERT_EQ(engine.selectEq(0), VYN_OK);
    EXPECT_EQ(headerOf<RoomModelBlob>(engine.room).brirLength, 2048);
    EXPECT_EQ(headerOf<HeadphoneEqBlob>(engine.eq).length, 64);
}

TEST_F(RoomLayer, ARiffFileThatFailsNamesTheStageOnBothOutputs) {
    const Bytes sound = riffFile({riffRoom(0x6, 3)});
    const auto expectFailure = [&](const Bytes& file, VynStatus status, const std::string& line) {
        const CapturedLog log;
        useRiff(file);
        EXPECT_EQ(engine.selectRoom(0), status) << line;
        EXPECT_EQ(printed(), line);
        EXPECT_EQ(log.lines(), std::vector{line});
    };
    expectFailure({}, VYN_ERR_TRUNCATED, "Failed to parse header \n");
    expectFailure(patched(sound, kRiffRoomCountAt, 99), VYN_ERR_TRUNCATED,
                  "Failed to get chunk buffer size \n");
    expectFailure(riffFile({}), VYN_ERR_BAD_ARGUMENT, "Failed to assign chunk buffers \n");
    // The four million extra bytes let the claimed 80000 EQs fit into the file, so that reading
    // gets past the truncation checks and fails on memory.
    expectFailure(patched(patched(sound, kRiffSizeAt, 4000000), kRiffEqCountAt, 80000) + Bytes(4000000),
                  VYN_ERR_MEMORY_SIZE, "Failed to assign chunk buffers \n");
    expectFailure(patched(sound, kRiffFirstRecordAt, 0), VYN_ERR_UNSUPPORTED_SIZE,
                  "Failed to read core chunks \n");
    // Comes last because the limit stays set and would make the earlier cases fail at this stage
    // too.
    engine.setInteger(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32, -1);
    expectFailure(sound, VYN_ERR_BAD_ARGUMENT, "Failed to create parser \n");
}

TEST_F(RoomLayer, ARiffRoomWithoutItsDataSpoilsNoOther) {
    RiffRoom boastful = riffRoom(0x6, 3);
    // 2^28 taps of 2 bytes for 2 pairs of 2 ears are 2^31 bytes.
    boastful.maxOrder = 28;  // A blob of 2 GiB.
    useRiff(riffFile({boastful, riffRoom(0x6, 3)}));
    engine.setInteger(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32, 0);
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(text(kRoomUuid), "unknown");
    EXPECT_EQ(engine.selectRoom(1), VYN_OK);
}

TEST_F(RoomLayer, ARiffRecordThatNoBlobCouldHoldIsRefusedAlone) {
    const auto room = [](std::uint8_t seed) { return riffRoom(0x6, 3, seed); };
    const auto eq = [](std::uint8_t seed) { return riffEq(2, seed); };
    // Several sizes are chosen to look harmless after 32-bit arithmetic. Two pairs of order 29
    // need 2^32 bytes of taps, which wraps to 0. 0x40000002 pairs of 32 bytes wrap to 64, just
    // what 2 pairs need. An order of 74 becomes 10 if a shift looks only at its low five or six
    // bits.
    const struct {
        const char* what;
        bool isRoom;
        std::uint32_t pairs, maxOrder;
    } cases[] = {
        {"a room without pairs", true, 0, 3},
        {"a room of 4 GiB", true, 2, 29},
        {"a room of too many pairs", true, 0x40000002, 3},
        {"a room of an order beyond any size", true, 2, 74},
        {"an EQ of 4 GiB", false, 0, 30},
        {"an EQ of an order beyond any size", false, 0, 0xffffffff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RiffRoom> rooms{room(1), room(2), room(3)};
        std::vector<RiffEq> eqs{eq(4), eq(5), eq(6)};
        if (c.isRoom) rooms[1].pairs = c.pairs;
        (c.isRoom ? static_cast<RiffEntry&>(rooms[1]) : eqs[1]).maxOrder = c.maxOrder;
        useRiff(riffFile(rooms, eqs));

        EXPECT_EQ(show(), VYN_OK);
        const std::string listing = printed();
        const std::string refused = c.isRoom ? "Room 1: " : "Headphone 1: ";
        const std::size_t line = listing.find(refused);
        ASSERT_NE(line, std::string::npos) << listing;
        // Takes the 8 characters before the end of the line, so the size must be exactly 0 and not
        // just begin with it.
        EXPECT_EQ(listing.substr(listing.find('\n', line) - 8, 8), " Bytes=0") << listing;
        EXPECT_NE(listing.find("Room 2: "), std::string::npos) << listing;
        EXPECT_NE(listing.find("Headphone 2: "), std::string::npos) << listing;

        EXPECT_EQ(dump(), VYN_OK);
        const std::string source = readFile("zel-vyn-rmtable.c");
        for (const char* name :
             {"room_0x01", "room_0x02", "room_0x03", "headphone_0x04", "headphone_0x05", "headphone_0x06"}) {
            const bool isRefused = std::string(name) == (c.isRoom ? "room_0x02" : "headphone_0x05");
            EXPECT_EQ(source.find(name) == std::string::npos, isRefused) << name;
        }

        // Drops what the previous case left behind, so that the check below proves that the
        // refused record sent nothing.
        engine.room.reset();
        engine.eq.reset();
        const VynParamId byUuid = c.isRoom ? kRoomUuid : kEqUuid;
        const auto select = [&](std::int32_t index) {
            return c.isRoom ? engine.selectRoom(index) : engine.selectEq(index);
        };
        EXPECT_EQ(select(1), VYN_ERR_FORMAT);
        EXPECT_EQ(engine.setText(byUuid, formatUuid((c.isRoom ? room(2) : eq(5)).uuid)), VYN_ERR_FORMAT);
        EXPECT_FALSE(engine.room || engine.eq);
        EXPECT_EQ(printed(), "");
        ASSERT_EQ(select(2), VYN_OK);
        EXPECT_EQ(text(byUuid), formatUuid((c.isRoom ? room(3) : eq(6)).uuid));

        // The records around it reach an engine and are heard.
        Engine heard;
        const VynSdkCallTable table{
            .instance = heard.instance(), .getParam = vyn_getParam, .setParam = vyn_setParam};
        // This time a real engine receives the blobs, so they must also pass its own checks.
        for (const VynParamId id : {ZEL_PARAM_VYN_APP_ROOM_ID_I32, ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32}) {
            const std::int32_t index = 2;
            EXPECT_EQ(vyn_rm_setParam(&table, id, &index), VYN_OK);
        }
        heard.makeDry();
        const StereoSignal output = heard.render(noiseChannels(2, 512));
        EXPECT_GT(rms(output.left), 0.0);
    }
}

TEST_F(RoomLayer, ContainerEntriesAreNumberedThroughAllModelsAndTheLastUuidWins) {
    const Blob first = stereoRoom(0xa1);
    const Blob twin = noiseRoom(kVynLayout5_1, 5, 48000, 0xa1).blob();
    const Blob eq = noiseHeadphoneEq(16, 48000, 3).blob();
    // Two containers in a row count as one list: rooms 0, 1 and 2 are `first`, the room of seed 2
    // and `twin`. `first` and `twin` share a UUID, and the later one is chosen, unlike in a RIFF
    // file.
    useContainer(container({containerRoom(first)}, {containerEq(noiseHeadphoneEq(4).blob())}) +
                 container({containerRoom(stereoRoom(2)), containerRoom(twin)}, {containerEq(eq)}));

    EXPECT_EQ(engine.selectRoom(1), VYN_OK);
    EXPECT_EQ(engine.room, stereoRoom(2));
    EXPECT_EQ(text(kRoomUuid), "unknown");
    EXPECT_EQ(engine.setText(kRoomUuid, "a1000000-0000-0000-0000-000000000000"), VYN_OK);
    EXPECT_EQ(engine.selectEq(1), VYN_OK);

    // The container's UUIDs are compared with regard to case, so the capital A finds nothing.
    EXPECT_EQ(engine.setText(kRoomUuid, "A1000000-0000-0000-0000-000000000000"), VYN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(engine.selectRoom(3), VYN_ERR_BAD_ARGUMENT);
    // There is no third EQ, yet the index succeeds and, like -1, leaves the EQ already sent in
    // place. A room index past the end is an error.
    EXPECT_EQ(engine.selectEq(2), VYN_OK);
    EXPECT_EQ(engine.selectEq(-1), VYN_OK);
    EXPECT_EQ(engine.room, twin);
    EXPECT_EQ(engine.eq, eq);
    EXPECT_EQ(printed(), "");

    // The path stays the same, so the error shows that the file is read anew for a selection.
    writeFile("rooms.zelcs", Bytes{0});
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_BAD_FILE);
    EXPECT_EQ(printed(), "Invalid zelcs file\n");
}

TEST_F(RoomLayer, TheFirstTableOfTheRunningRateIsUsed) {
    ContainerRoom room = containerRoom(stereoRoom(1));
    ContainerTable unsignedWords = containerRoom(stereoRoom(1, 44100)).tables[0];
    // Turns -1 into 65535, for example. The blob must still come out right, so only the low 16
    // bits of a value count.
    for (std::int32_t& value : unsignedWords.values) value &= 0xffff;
    const std::vector<std::int32_t> other(100, 7);
    // A table without a rate must be passed over, and of the two for 44100 the earlier one wins;
    // the filler of sevens would show a wrong choice.
    room.tables = {{std::nullopt, other}, room.tables[0], unsignedWords, {44100, other}};
    useContainer(container({room}));

    for (const std::int32_t sampleRate : {44100, 48000}) {
        engine.sampleRate = sampleRate;
        EXPECT_EQ(engine.selectRoom(0), VYN_OK);
        EXPECT_EQ(engine.room, stereoRoom(1, sampleRate));
    }
    engine.sampleRate = 32000;
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_STATE);
    engine.sampleRate = 0;
    EXPECT_EQ(engine.selectRoom(0), VYN_ERR_UNSUPPORTED);
}

TEST_F(RoomLayer, AContainerRoomMustHoldWhatItClaims) {
    const struct {
        std::uint32_t pairs, length, values;
        VynStatus status;
    } cases[] = {{2, 8, 36, VYN_OK},
                 {2, 8, 99, VYN_OK},
                 {2, 8, 35, VYN_ERR_STATE},
                 {0, 8, 0, VYN_ERR_STATE},
                 {2, 0, 36, VYN_ERR_STATE},
                 {0, 0x80000000, 36, VYN_ERR_STATE},
                 {1, 0x7fffffff, 36, VYN_ERR_STATE},
                 {0x80000000, 0x7fffffff, 36, VYN_ERR_STATE}};
    for (const auto& c : cases) {
        ContainerRoom room;
        room.numPairs = c.pairs;
        room.length = c.length;
        room.tables = {{48000, std::vector<std::int32_t>(c.values, 1)}};
        useContainer(container({room}));
        EXPECT_EQ(engine.selectRoom(0), c.status) << &c - cases;
    }
}

TEST_F(RoomLayer, AContainerEqTakesEachEarFromItsOwnHalfOfTheTable) {
    constexpr int kRefused = -1;
    const struct {
        std::uint32_t length, values;
        int taps, firstRightValue;
    } cases[] = {{256, 514, 128, 258}, {128, 258, 128, 130},    {4, 22, 4, 12},
                 {4, 11, 4, 6},        {4, 9, kRefused, 0},     {0, 1, kRefused, 0},
                 {256, 258, 128, 130}, {256, 257, kRefused, 0}, {0xffffffff, 514, 128, 258}};
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        ContainerEq eq;
        eq.length = c.length;
        eq.tables = {{48000, std::vector<std::int32_t>(c.values)}};
        // Makes each value equal to its position, so a tap tells where it was read.
        std::iota(eq.tables[0].values.begin(), eq.tables[0].values.end(), 0);
        useContainer(container({}, {eq}));
        EXPECT_EQ(engine.selectEq(0), c.taps == kRefused ? VYN_ERR_STATE : VYN_OK);
        if (c.taps == kRefused) continue;

        TestHeadphoneEq expected{{}, 48000, {FixedFilter{{}, 0}, FixedFilter{{}, 1}}};
        for (int tap = 0; tap < c.taps; ++tap) {
            expected.ears[0].taps.push_back(2 + tap);
            expected.ears[1].taps.push_back(c.firstRightValue + tap);
        }
        EXPECT_EQ(engine.eq, expected.blob());
    }
}

TEST_F(RoomLayer, EachThreadsSelectionsReachItsOwnEngine) {
    useContainer(container({containerRoom(stereoRoom(1)), containerRoom(stereoRoom(2))}));
    // Both threads use the same layer state but give it different engines. A blob delivered to the
    // wrong engine, or a selection mixed with the other thread's, would differ from the room
    // expected for this index.
    const auto keepSelecting = [](std::uint8_t index) {
        RecordingEngine own;
        for (int round = 0; round < 50; ++round) {
            own.room.reset();
            own.setText(kZelcsFile, "rooms.zelcs");
            own.selectRoom(index);
            ASSERT_EQ(own.room, stereoRoom(index + 1));
        }
    };
    std::thread other(keepSelecting, 0);
    keepSelecting(1);
    other.join();
}

TEST(UuidText, DigitsFillSixteenBytesAtMostWhereverTheyStand) {
    const VynUuid all{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                      0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};
    // The second text fills the 16 bytes and its last four digits are ignored. The third stops at
    // "6z", keeps the three whole bytes before it and zeroes the rest. The last has all 32 digits
    // but not the 36 characters of a UUID text, and yields nothing.
    const std::tuple<const char*, bool, VynUuid> cases[] = {
        {"01234567-89ab-cdef-FEDC-BA9876543210", true, all},
        {"0123456789abcdeffedcba9876543210ffff", true, all},
        {"0123456z-zzzz-zzzz-zzzz-zzzzzzzzzzzz", false, {0x01, 0x23, 0x45}},
        {"0123456789abcdeffedcba9876543210", false, {}}};
    for (const auto& [text, complete, expected] : cases) {
        // Starts filled, so bytes that the parser fails to clear would show.
        VynUuid uuid = all;
        EXPECT_EQ(vyn_rm_parseUuidText(text, uuid), complete) << text;
        EXPECT_EQ(uuid, expected) << text;
    }
}

}  // namespace
}  // namespace orv::test
