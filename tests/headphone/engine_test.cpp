// The engine's memory, lifetime and parameters.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core.h"
#include "engine/param_registry.h"
#include "headphone/engine_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kBlock = kVynBlockFrames;

// Brings the room, the headphone EQ and super stereo into play at once, so that the result depends
// on as much of the engine's memory as possible. It also leaves the engine with tails still to
// sound, which the test of flushes relies on.
StereoSignal renderEverything(Engine& engine) {
    EXPECT_EQ(engine.load(noiseRoom(kVynLayout7_1, 1024)), VYN_OK);
    EXPECT_EQ(engine.load(noiseHeadphoneEq(128)), VYN_OK);
    engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
    engine.set(ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, 1);
    return engine.render(noiseChannels(2, 4 * kBlock));
}

TEST(VynEngine, RendersInDirtyCallerMemoryAtAnyWordAlignment) {
    const VynCreateConfig config;
    EXPECT_LT(vyn_getMemorySize(&config), 512u * 1024);
    Engine onHeap;
    const StereoSignal expected = renderEverything(onHeap);

    for (std::size_t offset = 0; offset < 32; offset += 4) {
        // Filled with 0xff rather than zeros, so that a field which is read before it is set would
        // make the result differ from the heap engine's.
        std::vector<std::byte> memory(offset + vyn_getMemorySize(&config), std::byte{0xff});
        // From here the vector is two bytes short of the needed size, so the address has to be
        // turned down before anything is written.
        EXPECT_EQ(vyn_init(&memory[offset + 2], &config), VYN_ERR_ALIGNMENT);
        // Must stop the test on failure, because the wrapper below would otherwise render with and
        // destroy an instance that was never set up.
        ASSERT_EQ(vyn_init(&memory[offset], &config), VYN_OK);
        // Declared after the memory and therefore destroyed before it, while the instance's bytes
        // still exist.
        Engine engine(reinterpret_cast<VynInstance*>(&memory[offset]));
        EXPECT_EQ(renderEverything(engine), expected) << offset;
    }
}

TEST(VynEngine, AFailedCreateLeavesNoInstance) {
    // Each row changes one field of {12, 1024, 128, 512}. In the last one, 0x40000000 frames of
    // four bytes would make 2^32 bytes, which is 0 in 32 bits.
    const std::pair<VynCreateConfig, VynStatus> cases[] = {
        {{33, 1024, 128, 512}, VYN_ERR_BAD_ARGUMENT},
        {{12, 65537, 128, 512}, VYN_ERR_BAD_ARGUMENT},
        {{12, 1024, UINT32_MAX, 512}, VYN_ERR_BAD_ARGUMENT},
        {{12, 1024, 128, 0}, VYN_ERR_UNSUPPORTED_SIZE},
        {{12, 1024, 128, 0x40000000}, VYN_ERR_UNSUPPORTED_SIZE},
    };
    for (auto [config, status] : cases) {
        // Any address but null will do: it is never followed here, and it shows that vyn_create
        // itself clears the pointer when it fails.
        auto* instance = reinterpret_cast<VynInstance*>(&config);
        EXPECT_EQ(vyn_create(&instance, &config), status);
        EXPECT_EQ(instance, nullptr);
    }
}

TEST(VynEngine, RefusesToRenderAfterAResetOrWithAnotherBlockSize) {
    Engine released, empty({0, 0, 0}), otherBlock({2, 16, 16, 1000});
    // Without the bypass a missing room would be refused too, and the statuses below would not
    // tell the reasons apart.
    for (Engine* engine : {&released, &empty, &otherBlock}) engine->set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
    EXPECT_EQ(vyn_reset(released.instance()), VYN_OK);

    const Channels input = noiseChannels(2, kBlock);
    EXPECT_EQ(empty.statusOf(input), VYN_OK);
    EXPECT_EQ(otherBlock.statusOf(input), VYN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(released.statusOf(input), VYN_ERR_BAD_ARGUMENT);
    // After a reset the instance takes no room either, yet the wrapper's destructor still expects
    // vyn_destroy to succeed on it.
    EXPECT_EQ(released.load(noiseRoom(kVynLayout2_0, 8)), VYN_ERR_BAD_ARGUMENT);
}

TEST(VynEngine, TheCoreGivesAnAllocatorsBlocksBackInReverseOrder) {
    // Grants blocks until limit of them are live, and keeps them in the order of allocation, the
    // newest at the back.
    struct Heap {
        std::size_t limit;
        std::vector<void*> live = {};
    };
    const auto alloc = [](std::uint32_t size, std::uint32_t, void* context) -> void* {
        auto& heap = *static_cast<Heap*>(context);
        return heap.live.size() < heap.limit ? heap.live.emplace_back(std::malloc(size)) : nullptr;
    };
    const auto release = [](void* block, void* context) {
        auto& heap = *static_cast<Heap*>(context);
        // A block may only be returned while it is the newest one alive, as an allocator that
        // works like a stack would demand.
        EXPECT_EQ(block, heap.live.back());
        heap.live.pop_back();
        std::free(block);
    };
    const VynCreateConfig config{kVynMaxChannelPairs, 16, 16};
    VynCore* core = nullptr;
    // Each round allows one block more: with limit 0 the first allocation fails, with limit 1 the
    // second, and so on. Every point of failure is thus met once before a core comes out and ends
    // the loop.
    for (Heap heap{0}; !core; ++heap.limit) {
        const VynAllocator allocator{alloc, release, &heap};
        const VynStatus status = vyn_core_create(&core, nullptr, &allocator, &config);
        // A core that was made is released at once, and both calls must give the same status. The
        // pointer keeps its value after that, which is what stops the loop.
        ASSERT_EQ(status, core ? vyn_core_release(core, &allocator) : VYN_ERR_NO_MEMORY);
        // Holds in both cases: a failed create has to return the blocks it already got, just as a
        // release does.
        ASSERT_TRUE(heap.live.empty());
    }
}

TEST(VynParameters, EverySettingOfTheRegistryStartsAtItsDefaultAndKeepsToItsRange) {
    using Values = std::array<std::int32_t, 4>;
    // Begins at the second entry and runs to the null that ends the list.
    for (VynParamList entry = kVynRendererParams + 1; *entry; ++entry) {
        const auto& param = static_cast<const VynParamDescriptor&>(**entry);
        const VynParamRange& range = *param.range;
        const bool listed = range.kind == VynParamRange::Kind::kIntList;
        // Takes a list to be sorted, since only then are its first and last values the extremes
        // and their outer neighbours sure to be missing from it.
        const int lowest = listed ? range.intList.values[0] : range.intRange.min;
        const int highest = listed ? range.intList.values[range.intList.length - 1] : range.intRange.max;
        SCOPED_TRACE(param.key);

        Engine engine;
        EXPECT_EQ(engine.get<Values>(param.id)[0],
                  listed ? range.intList.defaultValue : range.intRange.defaultValue);
        // A range from 0 to 3 gives the pairs 0, -1 and 3, 4. The limits must lie inside those of
        // int, or the step outwards would overflow.
        for (const auto& [good, bad] : {std::pair{lowest, lowest - 1}, {highest, highest + 1}}) {
            Values values{};
            std::fill_n(values.begin(), range.count, good);
            Values spoilt = values;
            // Only the last of the values is bad, so a check that stops at the first would miss
            // it. A refused set must also leave the earlier values alone, which the read below
            // shows.
            spoilt[range.count - 1] = bad;
            EXPECT_EQ(engine.set(param.id, values), VYN_OK);
            EXPECT_EQ(engine.set(param.id, spoilt), VYN_ERR_BAD_ARGUMENT);
            EXPECT_EQ(engine.get<Values>(param.id), values);
        }
    }
}

TEST(VynParameters, ASettingsRecordAppliesUpToItsFirstBadField) {
    Engine engine;
    const VynSettings changed{1, 2, -300, 1, 1, 0, 0, {1, 2, 3, 4}};
    EXPECT_EQ(engine.set(ZEL_PARAM_VYN_SETTINGS_BLOB, changed), VYN_OK);
    EXPECT_EQ(engine.get<VynSettings>(ZEL_PARAM_VYN_SETTINGS_BLOB), changed);

    // Back to the defaults, so that what is read afterwards can only come from the bad record and
    // not from the good one before it.
    engine.trigger(ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL);
    VynSettings bad = changed;
    bad.superStereoMode = 3;
    EXPECT_EQ(engine.set(ZEL_PARAM_VYN_SETTINGS_BLOB, bad), VYN_ERR_BAD_ARGUMENT);
    // Of the bad record only bypassHeadphoneEq shows, since it is applied before superStereoMode
    // stops the rest. The other fields read as in a default VynSettings.
    EXPECT_EQ(engine.get<VynSettings>(ZEL_PARAM_VYN_SETTINGS_BLOB), VynSettings{.bypassHeadphoneEq = 0});
}

TEST(VynParameters, CommonOnesAnswerAndFollowEachOther) {
    // Each step sets one parameter and reads another, or the same one, back. A count of 6 gives
    // the mask 0x3f, while 7 gives 0. The mask 0x100000006 has three bits, one of them above bit
    // 31, and so counts as 3 channels.
    const struct {
        VynParamId id;
        std::int64_t value;
        VynStatus status;
        VynParamId readId;
        std::int64_t expected;
    } steps[] = {
        {ZEL_PARAM_INPUT_SAMPLERATE_I32, 44100, VYN_OK, ZEL_PARAM_OUTPUT_SAMPLERATE_I32, 44100},
        {ZEL_PARAM_OUTPUT_SAMPLERATE_I32, 96000, VYN_ERR_OUT_OF_RANGE, ZEL_PARAM_INPUT_SAMPLERATE_I32, 44100},
        {ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL, 0, VYN_OK, ZEL_PARAM_INPUT_SAMPLERATE_I32, 48000},
        {ZEL_PARAM_INPUT_CHANNELS_I32, 7, VYN_OK, ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 0},
        {ZEL_PARAM_INPUT_CHANNELS_I32, 6, VYN_OK, ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 0x3f},
        {ZEL_PARAM_INPUT_CHANNELS_I32, 14, VYN_ERR_UNSUPPORTED_SIZE, ZEL_PARAM_INPUT_CHANNELS_I32, 6},
        {ZEL_PARAM_INPUT_CHANNELS_I32, 33, VYN_ERR_OUT_OF_RANGE, ZEL_PARAM_INPUT_CHANNELS_I32, 6},
        {ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 0x100000006, VYN_OK, ZEL_PARAM_INPUT_CHANNELS_I32, 3},
        {ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 0x1fff, VYN_ERR_UNSUPPORTED_SIZE, ZEL_PARAM_INPUT_CHANNELS_I32, 3},
        {ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 1, VYN_ERR_OUT_OF_RANGE, ZEL_PARAM_INPUT_CHANNEL_MASK_I64,
         0x100000006},
        {ZEL_PARAM_OUTPUT_CHANNELS_I32, 6, VYN_WARN_READ_ONLY, ZEL_PARAM_OUTPUT_CHANNELS_I32, 2},
        {ZEL_PARAM_MIN_FRAME_SAMPLES_I32, 1, VYN_WARN_READ_ONLY, ZEL_PARAM_MIN_FRAME_SAMPLES_I32, 512},
        {0x1234, 5, VYN_OK, 0x1234, 0},
    };
    // One engine serves all steps, so their order matters: a refused step is checked against the
    // value that an earlier one left behind.
    Engine engine;
    for (const auto& [id, value, status, readId, expected] : steps) {
        EXPECT_EQ(engine.set(id, value), status) << value;
        EXPECT_EQ(engine.get<std::int64_t>(readId), expected) << value;
    }

    const char* banner = nullptr;
    EXPECT_EQ(engine.trigger(ZEL_PARAM_VYN_GAIN_I32), VYN_ERR_BAD_ARGUMENT);
    EXPECT_EQ(vyn_getParam(engine.instance(), ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL, &banner),
              VYN_WARN_WRITE_ONLY);
    EXPECT_EQ(vyn_getParam(engine.instance(), ZEL_PARAM_VYN_ROOM_MODEL_BLOB, &banner), VYN_ERR_BAD_ARGUMENT);
    // The banner is answered without an instance. A failure must stop the test here, because the
    // next statement reads the text.
    ASSERT_EQ(vyn_getParam(nullptr, ZEL_PARAM_BANNER_STR, &banner), VYN_OK);
    EXPECT_TRUE(
        std::string(banner).starts_with(std::string("ZEL Vyntra SDK\n Version  ") + kVynVersion + "\n"));
}

TEST(VynParameters, OnlyAFlushOrANewRateOrChannelCountCutsTheTails) {
    // A count of 6 cuts the tails, but a mask of eight bits, 0x7a7, does not. Setting the rate or
    // the count that already holds changes nothing.
    const struct {
        VynParamId id;
        std::int64_t value;
        bool flushes;
    } cases[] = {
        {ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL, 0, true}, {ZEL_PARAM_INPUT_CHANNELS_I32, 6, true},
        {ZEL_PARAM_INPUT_SAMPLERATE_I32, 32000, true},  {ZEL_PARAM_INPUT_SAMPLERATE_I32, 48000, false},
        {ZEL_PARAM_INPUT_CHANNELS_I32, 2, false},       {ZEL_PARAM_INPUT_CHANNEL_MASK_I64, 0x7a7, false},
    };
    for (const auto& [id, value, flushes] : cases) {
        Engine engine;
        renderEverything(engine);
        engine.set(id, value);
        // Puts back the rate after the row with 32000. In the other rows it is already 48000, and
        // setting it again flushes nothing.
        engine.set(ZEL_PARAM_INPUT_SAMPLERATE_I32, 48000);
        engine.set(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, 0);
        engine.set(ZEL_PARAM_VYN_LIMITER_I32, 0);
        // Eight channels are enough for the widest mask in the table. The input is silent, so any
        // sound comes from what was rendered earlier.
        EXPECT_EQ(peak(engine.render(Channels(8, silence(2 * kBlock))).right) == 0.0, flushes) << value;
    }
}

TEST(VynParameters, TheValidatorKnowsStepsListsAndTexts) {
    using enum VynParamRange::Kind;
    const auto accepts = [](const VynParamRange& range, auto value) {
        return vyn_validateParam(&value, &range) == VYN_OK;
    };
    // The steps count from zero and not from the minimum: 0x100000000 is a multiple of 4 and
    // passes, while 5, which is 1 + 4, does not.
    const VynParamRange stepped{.kind = kInt64Range, .count = 1, .int64Range = {1, INT64_MAX, 4}};
    const VynParamRange unit{.kind = kFloatRange, .count = 1, .floatRange = {0.0f, 1.0f, 0.0f, 0.0f}};
    const std::int64_t listed[] = {0x100000000};

    EXPECT_TRUE(accepts(stepped, listed[0]));
    EXPECT_FALSE(accepts(stepped, std::int64_t{5}));
    EXPECT_TRUE(accepts(vynInt64List(listed, 0), listed[0]));
    // 0 has the same low 32 bits as the listed value, so it is refused only if all 64 are
    // compared.
    EXPECT_FALSE(accepts(vynInt64List(listed, 0), std::int64_t{0}));
    EXPECT_TRUE(accepts(unit, 1.0f));
    // NaN is neither below the minimum nor above the maximum, so a check for those two alone would
    // let it through.
    EXPECT_FALSE(accepts(unit, std::nanf("")));
    // The text decays to a pointer, so the validator gets the address of a pointer. The four
    // letters fit a limit of 4 because the closing zero is not counted.
    EXPECT_TRUE(accepts(vynTextRange(4, nullptr), "four"));
    EXPECT_FALSE(accepts(vynTextRange(3, nullptr), "four"));
    EXPECT_TRUE(accepts(kVynNoValue, 0));
    EXPECT_FALSE(accepts({.kind = VynParamRange::Kind{2}, .count = 1, .intRange = {}}, 0));
}

}  // namespace
}  // namespace orv::test
