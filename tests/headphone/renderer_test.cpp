// The sound of the whole engine: routing, convolution, mixers and loading.

#include <gtest/gtest.h>

#include <cmath>

#include "headphone/engine_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kBlock = kVynBlockFrames;
constexpr int kFrames = 5 * kBlock;
constexpr int kSilent = -1;

// Works on its own copy of `sum`. The loop follows the length of `sum`, so `other` must be at
// least as long; a gain of -1 gives the difference.
Signal mixed(Signal sum, const Signal& other, float gain = 1.0f) {
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += gain * other[i];
    return sum;
}

/// `feeds` names the input channel of each pair.
StereoSignal heardIn(const TestRoom& room, const Channels& input, const std::vector<int>& feeds,
                     std::size_t maxTaps = SIZE_MAX) {
    StereoSignal ears = centred(Signal(input[0].size()));
    for (std::size_t pair = 0; pair < feeds.size(); ++pair) {
        if (feeds[pair] == kSilent) continue;
        // Filters lie in left, right order for each pair: pair 2 uses filters 4 and 5. `maxTaps`
        // stands for a renderer that keeps only the beginning of a filter.
        ears.left = mixed(ears.left, convolved(input[feeds[pair]], room.filters[2 * pair], maxTaps));
        ears.right = mixed(ears.right, convolved(input[feeds[pair]], room.filters[2 * pair + 1], maxTaps));
    }
    return ears;
}

// Takes the worse ear, so a poor result in one cannot hide behind a good one in the other.
double agreement(const StereoSignal& actual, const StereoSignal& expected) {
    return std::min(agreementDb(actual.left, expected.left), agreementDb(actual.right, expected.right));
}

// In the 5.1 in 7.1 case the list {0, 1, 2, 5, 3, 4} sends input 5 to pair 3 and inputs 3 and 4 to
// pairs 4 and 5; the last two pairs, beyond the end of the list, stay silent. With 5.0 input the
// same pair 3 has no source, hence kSilent. Room 0x61f has no pair for input 5, which drops out
// without an error.
TEST(VynRenderer, EveryRoutingAgreesWithDirectConvolution) {
    const struct {
        VynChannelMask input, room;
        std::vector<int> feeds;
    } cases[] = {
        {kVynLayout2_0, kVynLayout2_0, {0, 1}},
        {kVynLayout2_0, kVynLayout7_1, {kSilent, 0, 1}},
        {kVynLayout5_0, kVynLayout7_1, {0, 1, 2, kSilent, 3, 4}},
        {kVynLayout5_1, kVynLayout7_1, {0, 1, 2, 5, 3, 4}},
        {0x3e, kVynLayout7_1, {kSilent, 0, 1, 4, 2, 3}},
        {kVynLayout7_1, kVynLayout7_1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {kVynLayout5_1, 0x61f, {0, 1, 2, 3, 4}},
        {kVynLayout11_1, kVynLayout11_1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& [inputMask, roomMask, feeds] : cases) {
        const TestRoom room = noiseRoom(roomMask, 1000);
        const Channels input = noiseChannels(channelCount(inputMask), kFrames);
        Engine engine;
        engine.makeDry(inputMask);
        ASSERT_EQ(engine.load(room), VYN_OK);
        EXPECT_GT(agreement(engine.render(input), heardIn(room, input, feeds)), 120.0)
            << inputMask << " in " << roomMask;
    }
}

TEST(VynRenderer, PairsWithoutAPositionTakeOnlyInputsThatExist) {
    TestRoom room = noiseRoom(kVynLayout5_1, 64);
    const Channels input = noiseChannels(6, kFrames);
    // Filters for six pairs remain, but the mask now names five positions. Input 5 must not land
    // on the sixth pair merely because the numbers match.
    room.header.channelMask = kVynLayout5_0;
    Engine droppingLfe;
    droppingLfe.makeDry(kVynLayout5_1);
    droppingLfe.load(room);
    EXPECT_GT(agreement(droppingLfe.render(input), heardIn(room, input, {0, 1, 2, 3, 4})), 120.0);

    // Without masks, pairs and inputs match by number. The engine is told of three inputs, so
    // pairs 3 to 5 stay silent although `input` holds six channels.
    room.header.channelMask = 0;
    Engine withoutMasks;
    withoutMasks.set(ZEL_PARAM_INPUT_CHANNELS_I32, 3);
    withoutMasks.makeDry(0);
    withoutMasks.load(room);
    EXPECT_GT(agreement(withoutMasks.render(input), heardIn(room, input, {0, 1, 2})), 120.0);
}

// Loading accepts each of these rooms; the misfit with the input mask or the running rate shows
// only when a block is processed. A VYN_OK from load therefore does not mean that the room can be
// played.
TEST(VynRenderer, RefusesBlocksThatTheRoomCannotPlay) {
    TestRoom morePositionsThanPairs = noiseRoom(kVynLayout2_0, 8);
    morePositionsThanPairs.header.channelMask = kVynLayout7_1;
    const std::pair<VynChannelMask, TestRoom> cases[] = {
        {kVynLayout5_1, noiseRoom(kVynLayout5_0, 8)},        {kVynLayout5_1, noiseRoom(kVynLayout2_0, 8)},
        {kVynLayout5_1, noiseRoom(kVynLayout11_1, 8)},       {kVynLayout2_0, morePositionsThanPairs},
        {kVynLayout2_0, noiseRoom(kVynLayout2_0, 8, 44100)},
    };
    for (const auto& [inputMask, room] : cases) {
        Engine engine;
        engine.makeDry(inputMask);
        ASSERT_EQ(engine.load(room), VYN_OK);
        EXPECT_EQ(engine.statusOf(noiseChannels(6, kBlock)), VYN_ERR_BAD_ARGUMENT) << room.header.channelMask;
    }
}

// The test loads no room, and its only EQ is made for 44100. Switching stages on and off shows
// that an unsuitable filter matters only while its stage runs. The stereo results are compared
// exactly: channels 1 and 2 of mask 0x7 pass unchanged and channel 0 is not heard.
TEST(VynRenderer, OnlyStagesInUseNeedAFilterOfTheRunningRate) {
    const Channels input = noiseChannels(3, kBlock);
    Engine engine;
    engine.makeDry(0x7);
    engine.load(noiseHeadphoneEq(16, 44100));
    engine.set(ZEL_PARAM_VYN_DOWNMIX_MODE_I32, 1);
    EXPECT_EQ(engine.statusOf(input), VYN_ERR_BAD_ARGUMENT);

    engine.set(ZEL_PARAM_VYN_DOWNMIX_MODE_I32, 0);
    engine.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
    EXPECT_EQ(engine.render(input), (StereoSignal{input[1], input[2]}));

    engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
    EXPECT_EQ(engine.statusOf(input), VYN_ERR_BAD_ARGUMENT);

    // The third number limits the EQ taps. At 0 there is no EQ stage, so clearing its bypass
    // changes nothing.
    Engine withoutEqStage({kVynMaxChannelPairs, 1024, 0});
    withoutEqStage.makeDry(0x7);
    withoutEqStage.load(noiseHeadphoneEq(16, 44100));
    withoutEqStage.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
    withoutEqStage.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
    EXPECT_EQ(withoutEqStage.render(input), (StereoSignal{input[1], input[2]}));
}

TEST(VynRenderer, FiltersAreCutToTheConfigurationAndTheEqCoversEveryBlock) {
    const TestRoom room = noiseRoom(kVynLayout2_0, 1500);
    const TestHeadphoneEq eq = noiseHeadphoneEq(600);
    const Channels input = noiseChannels(2, kFrames);
    const std::pair<std::uint32_t, std::uint32_t> limits[] = {
        {1024, 128}, {2000, 100}, {1, 1}, {700, 4096}, {512, 0}};
    for (const auto& [roomTaps, eqTaps] : limits) {
        Engine engine({2, roomTaps, eqTaps});
        engine.makeDry();
        engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
        ASSERT_EQ(engine.load(room), VYN_OK);
        ASSERT_EQ(engine.load(eq), VYN_OK);

        StereoSignal expected = heardIn(room, input, {0, 1}, roomTaps);
        // The EQ is used for at most one block, so a limit of 4096 still stops at kVynBlockFrames.
        // A limit of 0 leaves the room's output as the expected sound.
        if (const std::size_t taps = std::min(eqTaps, kVynBlockFrames); taps > 0) {
            expected = {convolved(expected.left, eq.ears[0], taps),
                        convolved(expected.right, eq.ears[1], taps)};
        }
        EXPECT_GT(agreement(engine.render(input), expected), 120.0) << roomTaps << ", " << eqTaps;
    }
}

TEST(VynRenderer, DownmixSendsEachPositionToTheSideThatItsNameBeginsWith) {
    for (int position = 0; position < 31; ++position) {
        const std::string name = kVynSpeakerNames[position];
        // L and R keep full level, LFE positions and position 30 are dropped, and the rest are
        // lowered by 3 dB. The checks of the first letter below silence the opposite ear, so a
        // name that begins with neither L nor R is expected equally in both.
        const float level = name == "L" || name == "R"                 ? 1.0f
                            : name.starts_with("LFE") || position > 29 ? 0.0f
                                                                       : 0.70711f;
        Engine engine;
        engine.makeDry(maskOf(position, VynSpeaker::kMic0));
        engine.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
        engine.set(ZEL_PARAM_VYN_DOWNMIX_MODE_I32, 1);
        const StereoSignal ears = engine.render({constant(kBlock, 1.0f), constant(kBlock, 5.0f)});
        EXPECT_NEAR(ears.left.back(), name[0] == 'R' ? 0.0f : level, 1e-5) << name;
        EXPECT_NEAR(ears.right.back(), name[0] == 'L' ? 0.0f : level, 1e-5) << name;
    }
}

// Rebuilds the effect by hand and plays it through pairs 0, 1 and 2 as centre, left and right; the
// other five must get nothing. Input channels besides left and right are left out. Mask 0x3 has no
// right channel, so silence takes its place.
TEST(VynRenderer, SuperStereoPlaysOnTheThreeFrontSpeakersOnly) {
    const TestRoom room = noiseRoom(kVynLayout7_1, 32);
    const Channels input = noiseChannels(6, kFrames);
    const struct {
        VynChannelMask mask;
        int mode;
        float centre, sides;
        Signal left, right;
    } cases[] = {
        {kVynLayout2_0, 1, 0.15f, 0.477f, input[0], input[1]},
        {kVynLayout5_1, 2, 0.25f, 0.25f, input[1], input[2]},
        {0x3, 1, 0.15f, 0.477f, input[1], silence(kFrames)},
    };
    for (const auto& [mask, mode, centre, sides, left, right] : cases) {
        Engine engine;
        engine.makeDry(mask);
        engine.load(room);
        engine.set(ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, mode);
        engine.set(ZEL_PARAM_VYN_GAIN_I32, -6000);

        const float gain = 0.5011872f;
        const Signal mid = scaled(mixed(left, right), gain),
                     side = scaled(mixed(left, right, -1.0f), gain / 2);
        // In mode 1 with left 1 and right 0, mid is 0.501 and side 0.251. That gives centre 0.075,
        // left 0.239 + 0.251 = 0.490 and right 0.239 - 0.251 = -0.012.
        const Channels front{scaled(mid, centre), mixed(scaled(mid, sides), side),
                             mixed(scaled(mid, sides), side, -1.0f)};
        EXPECT_GT(agreement(engine.render(input), heardIn(room, front, {0, 1, 2})), 120.0) << mask;
    }
}

TEST(VynRenderer, ADelayedRoomIsDownmixedUntilAllItsPartitionsAreTransformed) {
    const TestRoom room = noiseRoom(kVynLayout7_1, 1024);
    const Channels input = noiseChannels(2, kBlock);
    // The budget is the work allowed in one block. Sixteen filters of two partitions make 32, so
    // the wait is 32 / budget rounded up: 8 blocks for 4, 11 for 3 and 2 for 20.
    for (const auto& [budget, blocks] : {std::pair{4, 8}, {3, 11}, {20, 2}}) {
        Engine engine;
        engine.makeDry();
        engine.set(ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32, budget);
        engine.load(room);
        for (int i = 0; i < blocks; ++i) {
            ASSERT_EQ(engine.render(input), (StereoSignal{input[0], input[1]})) << budget;
        }
        // The expected sound is computed from this block alone, so the convolution must begin
        // without a tail from the blocks that were downmixed.
        EXPECT_GT(agreement(engine.render(input), heardIn(room, input, {kSilent, 0, 1})), 120.0) << budget;
    }
}

TEST(VynRenderer, ARefusedOrEmptyBlobLeavesTheSoundAsItWas) {
    const Channels input = noiseChannels(2, kFrames);
    Engine engine, untouched;
    for (Engine* each : {&engine, &untouched}) {
        each->load(noiseRoom(kVynLayout2_0, 100));
        each->load(noiseHeadphoneEq(20));
        each->set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
    }

    // These blobs differ from the loaded ones in seed and rate, so any part stored before the
    // refusal would change the UUID or the sound. Only the last filter gets the bad exponent,
    // which means that the whole blob has to be checked before anything is taken over.
    TestRoom room = noiseRoom(kVynLayout5_1, 100, 44100, 2);
    TestHeadphoneEq eq = noiseHeadphoneEq(20, 44100, 2);
    room.header.reverbGain = 0;
    for (const std::int16_t exponent : {-32768, -128, -110, -60}) {
        room.filters.back().exponent = eq.ears[1].exponent = exponent;
        EXPECT_EQ(engine.load(room), VYN_ERR_BAD_ARGUMENT);
        EXPECT_EQ(engine.load(eq), VYN_ERR_BAD_ARGUMENT);
    }
    EXPECT_EQ(engine.load(noiseRoom(0x1fff, 4)), VYN_ERR_MEMORY_SIZE);
    EXPECT_EQ(engine.load(noiseRoom(kVynLayout5_1, 0, 44100, 2)), VYN_OK);

    EXPECT_EQ(engine.get<VynUuid>(ZEL_PARAM_VYN_ROOM_MODEL_UUID_BLOB), VynUuid{1});
    EXPECT_EQ(engine.get<VynUuid>(ZEL_PARAM_VYN_HEADPHONE_EQ_UUID_BLOB), VynUuid{1});
    EXPECT_EQ(engine.render(input), untouched.render(input));
}

TEST(VynRenderer, ASilentFilterIsSilentWhateverItsExponent) {
    const Channels input = noiseChannels(2, kFrames);
    for (const std::int16_t exponent : {-32768, -129, -128, 15, 32767}) {
        TestRoom room = noiseRoom(kVynLayout2_0, 100);
        TestHeadphoneEq eq = noiseHeadphoneEq(20);
        // Exponents that are refused for a filter with sound must load here, because zero taps
        // stay zero at any scale. Filters 2 and 3 are the second pair, so only the first input is
        // heard. It still feeds the right ear, which the zero EQ filter then has to silence
        // exactly.
        room.filters[2] = room.filters[3] = {std::vector<std::int16_t>(100), exponent};
        eq.ears[1] = {std::vector<std::int16_t>(20), exponent};
        Engine engine;
        engine.makeDry();
        engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
        ASSERT_EQ(engine.load(room), VYN_OK) << exponent;
        ASSERT_EQ(engine.load(eq), VYN_OK) << exponent;

        const StereoSignal ears = engine.render(input);
        const Signal left = convolved(heardIn(room, input, {0, kSilent}).left, eq.ears[0]);
        EXPECT_GT(agreementDb(ears.left, left), 120.0) << exponent;
        EXPECT_EQ(ears.right, silence(kFrames)) << exponent;
    }
}

TEST(VynRenderer, TheLoudestBlobsThatLoadKeepTheOutputFinite) {
    TestRoom room = noiseRoom(kVynLayout11_1, 4096);
    TestHeadphoneEq eq = noiseHeadphoneEq(512);
    room.header.reverbGain = INT32_MAX;
    Engine engine({12, 4096, 512});
    // Searches for the loudest form that loads. A lower exponent makes a filter louder, so
    // full-scale taps start at -128 and the exponents rise by one until the blob is accepted.
    const auto loadLoudest = [&](auto& model, auto& filters) {
        for (FixedFilter& filter : filters) {
            filter = {std::vector<std::int16_t>(filter.taps.size(), INT16_MAX), -128};
        }
        while (engine.load(model) != VYN_OK) {
            for (FixedFilter& filter : filters) ++filter.exponent;
        }
    };
    loadLoudest(room, room.filters);
    loadLoudest(eq, eq.ears);
    engine.set(ZEL_PARAM_INPUT_CHANNELS_I32, 12);
    engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);

    // This engine was not made dry, so the limiter has to bring the huge sum down to about full
    // scale.
    const StereoSignal ears = engine.render(Channels(12, constant(16 * kBlock, 16.0f)));
    EXPECT_TRUE(allFinite(ears.left));
    EXPECT_NEAR(ears.left.back(), 1.0, 0.05);
}

}  // namespace
}  // namespace orv::test
