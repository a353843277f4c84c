/*
 * Declares the command-line parameters of the room layer as constant tables. Each value range
 * feeds one or more descriptors, the descriptors are listed in two null-terminated arrays, and the
 * registry joins those with the renderer's and the common parameters. The tables refer to one
 * another by address, so every range and default text they use has to be a named object that lasts
 * as long as the program.
 */
#include <limits>

#include "rooms/layer_state.h"
#include "rooms/room_layer.h"

namespace orv {
namespace {

// Default values are taken from a fresh state, so the defaults given here can't drift from those
// the layer starts with. `VynRmState` must therefore stay constructible at compile time.
constexpr VynRmState kInitial;
// How many records there are is known only once a file is read, so the range admits any index and
// selection refuses one that is too large.
constexpr std::int32_t kLastIndex = std::numeric_limits<std::int32_t>::max();
constexpr const char* kNoFile = "none";

constexpr VynParamRange kPathRange = vynTextRange(256, &kNoFile);
constexpr VynParamRange kUuidRange = vynTextRange(64, &kUnknownUuid);
constexpr VynParamRange kRoomIdRange = vynIntRange(0, kLastIndex, kInitial.roomIndex);
// Starts at `kNoHeadphoneEq` rather than 0, so that having no EQ can be chosen by index. Rooms
// have no such choice.
constexpr VynParamRange kEqIdRange = vynIntRange(kNoHeadphoneEq, kLastIndex, kInitial.headphoneEqIndex);
// Multiplied by the BRIR length this gives the tap budget, so 0 in either one lifts the limit.
// With 8 pairs and 4096 taps the budget is 32768: a room of 12 pairs gets 2730 each, rounded down
// to 2048.
constexpr VynParamRange kPairsRange = vynIntRange(0, kVynMaxChannelPairs, kInitial.maxChannelPairs);
constexpr VynParamRange kBrirRange = vynIntRange(0, kVynMaxFilterLength, kInitial.maxBrirLength);
// 0 means no limit. Other lengths are rounded down to a power of two, so 3000 allows 2048 taps.
constexpr VynParamRange kHpeqRange = vynIntRange(0, kVynMaxFilterLength, kInitial.maxHpeqLength);

constexpr std::uint32_t kSettingFlags = 0x8;
constexpr std::uint32_t kActionFlags = 0x40;

// Stores the address of `range`, not a copy, so a temporary must not be passed. `key` repeats the
// name of `id` by hand, and nothing here checks that the two agree.
constexpr VynParamDescriptor describe(VynParamId id, const char* key, const VynParamRange& range,
                                      const char* shortName, const char* longName, const char* help,
                                      const char* option) {
    // A range of kind `kNoValue` marks a command such as show or dump, and any other kind marks a
    // setting.
    const std::uint32_t flags = range.kind == VynParamRange::Kind::kNoValue ? kActionFlags : kSettingFlags;
    return {vynDescriptorEntry(id), &range, key, shortName, longName, help, "", option, 0.0f, flags, nullptr};
}

constexpr VynParamGroup kGroup{kVynGroupEntry, "HPC", "HPC/ZELCS Parser", "ZEL Vyntra HPC/ZELCS Parser"};

constexpr auto kHpcFile =
    describe(ZEL_PARAM_VYN_APP_HPC_FILE_STR, "ZEL_PARAM_VYN_APP_HPC_FILE_STR", kPathRange, "HPC file",
             "room model hpc file", "read room model hpc file", "--vyn-hpc-file");
constexpr auto kZelcsFile =
    describe(ZEL_PARAM_VYN_APP_ZELCS_FILE_STR, "ZEL_PARAM_VYN_APP_ZELCS_FILE_STR", kPathRange, "ZELCS file",
             "room model zelcs file", "read room model zelcs file", "--vyn-zelcs-file");
constexpr auto kRoomId =
    describe(ZEL_PARAM_VYN_APP_ROOM_ID_I32, "ZEL_PARAM_VYN_APP_ROOM_ID_I32", kRoomIdRange, "room id",
             "room model id", "select room model by index", "--vyn-room-id");
constexpr auto kRoomUuid =
    describe(ZEL_PARAM_VYN_APP_ROOM_UUID_STR, "ZEL_PARAM_VYN_APP_ROOM_UUID_STR", kUuidRange, "room uuid",
             "room model uuid", "select room model by uuid", "--vyn-room-uuid");
// The help text spells out -1, so it has to follow if `kNoHeadphoneEq` ever changes.
constexpr auto kEqId = describe(
    ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32, "ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32", kEqIdRange, "hp eq id",
    "headphone equalizer id", "select headphone equalizer by index. Use -1 to disable headphone equalizer.",
    "--vyn-headphone-eq-id");
constexpr auto kEqUuid =
    describe(ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR, "ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR", kUuidRange,
             "hp eq uuid", "headphone equalizer uuid", "select headphone equalizer in HPC file by uuid",
             "--vyn-headphone-eq-uuid");
constexpr auto kShow = describe(ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL, "ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL",
                                kVynNoValue, "Show", "Show", "Display room models", "--vyn-hpc-show");
constexpr auto kDump =
    describe(ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL, "ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL", kVynNoValue, "Dump",
             "Dump", "Dump room models to file zel-vyn-rmtable.c", "--vyn-hpc-dump");

constexpr auto kChannelPairs =
    describe(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32, "ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32", kPairsRange,
             "Ch pairs", "Channel pairs", "Set max number of channel pairs", "--vyn-channel-pairs");
constexpr auto kBrirLength =
    describe(ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32, "ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32", kBrirRange,
             "Brir length", "Brir filter length", "Set max Brir filter length", "--vyn-brir-filt-length");
constexpr auto kHpeqLength =
    describe(ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32, "ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32", kHpeqRange,
             "Hpeq length", "Hpeq filt length", "Set max Hpeq filter length", "--vyn-hpeq-filt-length");

// A new descriptor has no effect until its address is added to one of these arrays, ahead of the
// closing `nullptr`.
constexpr const VynParamEntry* kLayerParams[] = {&kGroup, &kHpcFile, &kZelcsFile, &kRoomId, &kRoomUuid,
                                                 &kEqId,  &kEqUuid,  &kShow,      &kDump,   nullptr};
constexpr const VynParamEntry* kLimitParams[] = {&kChannelPairs, &kBrirLength, &kHpeqLength, nullptr};

}  // namespace

// `constinit` guarantees that the registry is complete before any dynamic initialisation runs, so
// other static objects may use it while they are being constructed.
constinit const VynParamRegistry kVynParamRegistry{kVynRendererParams, kLayerParams, kLimitParams,
                                                   kVynCommonParams};

}  // namespace orv
