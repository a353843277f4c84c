// The headphone technology, as a host meets it.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

#include "VynLibraries/orv_vyn_util/ORVVYNUtility.h"
#include "float_mode.h"
#include "headphone/engine_rig.h"
#include "support/captured_log.h"
#include "support/container_builder.h"
#include "support/hosted.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr const char* kVyn = "ZEL VYN";
constexpr const char* kEnable = "VYN-Process Enable";
constexpr const char* kStereoRoom = "VYN-Stereo Room Model Id";
constexpr const char* kMultiChannelRoom = "VYN-Multi-Ch Room Model Id";
constexpr int kFrames = 2500;
constexpr int kLatency = 544;

class VynProcess : public testing::Test {
protected:
    Hosted inRoom(int room, int channels = 2) const {
        return {kVyn,
                48000,
                {{"VYN-ZELCS File", file.path()}, {kStereoRoom, room}, {kMultiChannelRoom, room}},
                channels};
    }

    /// A bare engine with the same room, to compare with.
    void prepare(Engine& engine, int room, int channels = 2) const {
        engine.set(ZEL_PARAM_INPUT_CHANNELS_I32, channels);
        engine.load(rooms.at(room));
    }

    static bool process(Hosted& hosted, Channels in, Channels& out, int frames) {
        return hosted->Process(ChannelList(in).head(), ChannelList(out).head(), frames, 0);
    }

    const std::array<TestRoom, 2> rooms{noiseRoom(kVynLayout7_1, 600),
                                        noiseRoom(kVynLayout2_0, 600, 48000, 2)};
    const TestHeadphoneEq eq = noiseHeadphoneEq(128);
    const TempFile file{container({containerRoom(rooms[0].blob()), containerRoom(rooms[1].blob())},
                                  {containerEq(eq.blob())})};
    const Channels stereo = noiseChannels(2, kFrames);
};

TEST_F(VynProcess, HandsTheHostsChannelsToTheEngineInItsOrder) {
    const struct {
        int remap;
        std::vector<int> ids;
    } cases[] = {
        {1, {0, 1}},
        {1, {0, 1, 2, 3, 4}},
        {1, {2, 0, 1, 4, 5, 3}},
        {0, {0, 1, 2, 3, 4, 5}},
        {1, {2, 0, 1, 3, 4, 5, 6, 7}},
    };
    for (const auto& [remap, ids] : cases) {
        const int channels = static_cast<int>(ids.size());
        const Channels input = noiseChannels(channels, kFrames);
        Channels reordered;
        for (const int id : ids) reordered.push_back(input[id]);
        Engine engine;
        prepare(engine, 0, channels);
        const StereoSignal expected = engine.render(reordered);

        for (const int framesPerCall : {441, 1300}) {
            Hosted hosted = inRoom(0, channels);
            hosted.apply({{"VYN-Remap Channels", remap}});
            EXPECT_EQ(hosted.play(input, framesPerCall), expected) << channels << " channels";
        }
    }
}

TEST_F(VynProcess, EachControlReachesItsParameterAndIsLogged) {
    const struct {
        const char* key;
        int start, value;
        VynParamId id;
        const char* line;
    } cases[] = {
        {"VYN-Gain", -1, -6000, ZEL_PARAM_VYN_GAIN_I32, " >> m_gain set to -6000, 0\n"},
        {"VYN-Super Stereo", -1, 2, ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, " >> m_ready = true \n"},
        {"VYN-Bypass Headphone EQ", -1, 0, ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32,
         " >> m_bypasshpeq set to 0"},
        {"VYN-Bypass Convolution", -1, 1, ZEL_PARAM_VYN_BYPASS_CONV_I32, " >> m_bypassconvol set to 1"},
        {"VYN-Bypass Reverb", -1, 1, ZEL_PARAM_VYN_BYPASS_REVERB_I32, " >> m_bypassreverb set to 1"},
        {"VYN-Downmix", 0, 1, ZEL_PARAM_VYN_DOWNMIX_MODE_I32, " >> m_downmix set to 1"},
        {"VYN-Limiter", -1, 0, ZEL_PARAM_VYN_LIMITER_I32, " >> m_limiter set to 0"},
    };
    for (const auto& [key, start, value, id, line] : cases) {
        SCOPED_TRACE(key);
        const CapturedLog log;
        Hosted hosted = inRoom(0);
        EXPECT_EQ(hosted.number(key), start);
        EXPECT_FALSE(hosted.set({key, 7}));
        EXPECT_EQ(hosted.number(key), 7);
        EXPECT_EQ(log.count(" set NOT to 7, -10006\n"), 1);

        hosted.apply({{"VYN-Headphone EQ Id", 0}, {key, value}});
        EXPECT_GE(log.count(line), 1);
        Engine engine;
        prepare(engine, 0);
        engine.load(eq);
        engine.set(id, value);
        EXPECT_EQ(hosted.play(stereo), engine.render(stereo));
    }
}

TEST_F(VynProcess, OnlyTheRoomControlForTheChannelCountSelects) {
    Hosted two = inRoom(0), six = inRoom(0, 6);
    EXPECT_TRUE(two.set({kMultiChannelRoom, 9}));
    EXPECT_FALSE(two.set({kStereoRoom, 9}));
    EXPECT_TRUE(six.set({kStereoRoom, 9}));
    EXPECT_FALSE(six.set({kMultiChannelRoom, 9}));
}

TEST_F(VynProcess, ARoomGoesToTheProcessThatSelectedIt) {
    Hosted first = inRoom(0), second = inRoom(0);
    inRoom(0);
    first.apply({{kStereoRoom, 1}});
    EXPECT_EQ(first.play(stereo), inRoom(1).play(stereo));
    EXPECT_EQ(second.play(stereo), inRoom(0).play(stereo));
}

TEST_F(VynProcess, InitKeepsTheRoomAndTheDisabledStateAndResetsTheRest) {
    Hosted enabled = inRoom(1), disabled = inRoom(1), enabledAgain = inRoom(1);
    enabled.apply({{"VYN-Gain", -20000}, {"VYN-Downmix", 1}});
    disabled.apply({{kEnable, 0}, {"VYN-Downmix", 0}});
    enabledAgain.apply({{kEnable, 0}});
    for (Hosted* each : {&enabled, &disabled, &enabledAgain}) ASSERT_TRUE((*each)->Init(2, 48000));
    enabledAgain.apply({{kEnable, 5}});

    const StereoSignal rendered = inRoom(1).play(stereo);
    EXPECT_EQ(enabled.play(stereo), rendered);
    EXPECT_EQ(enabledAgain.play(stereo), rendered);
    EXPECT_EQ(disabled.play(stereo),
              (StereoSignal{delayed(stereo[0], kLatency), delayed(stereo[1], kLatency)}));
    EXPECT_EQ(enabled.number("VYN-Gain"), -20000);
    EXPECT_EQ(enabledAgain.number(kEnable), 1);
}

TEST_F(VynProcess, InitLogsTheDownmixThatItSendsAgainAsOneOfItsSteps) {
    Hosted enabled = inRoom(1), disabled = inRoom(1);
    disabled.apply({{kEnable, 0}});
    const CapturedLog log;
    for (Hosted* each : {&enabled, &disabled}) ASSERT_TRUE((*each)->Init(2, 48000));

    const std::vector<std::string> lines = log.lines();
    const auto resent = std::ranges::find_if(lines, [](const std::string& line) {
        return line.ends_with(" >> set ZEL_PARAM_VYN_DOWNMIX_MODE_I32 to 1\n");
    });
    ASSERT_NE(resent, lines.end());
    EXPECT_TRUE(resent->starts_with("ORVTech_UtilVyn(")) << *resent;
    EXPECT_NE(resent->find(") | ORVTech_Vyn::Init | OK: 0x"), std::string::npos) << *resent;
    EXPECT_EQ(log.count("DOWNMIX"), 1);
    EXPECT_EQ(log.count("MySetControl"), 0);
}

TEST_F(VynProcess, CountsThatItDoesNotRenderAreCopiedAtAnyRate) {
    const CapturedLog log;
    Hosted hosted(kVyn);
    EXPECT_EQ(log.count("  ZEL VYN     1.4.8.0.11998"), 1);
    const Channels loud{constant(8, 100.0f), noise(8)};
    for (const int channels : {0, 1, 10, 14}) {
        EXPECT_TRUE(channels == 0 || hosted->Init(channels, 96000));
        Channels out(2, silence(8));
        EXPECT_TRUE(process(hosted, loud, out, 8));
        EXPECT_EQ(out, loud);
    }
    EXPECT_EQ(log.count("!!! VYN BY-PASSED !!! \n"), 4);
    EXPECT_FALSE(hosted->Init(2, 96000));
    EXPECT_FALSE(hosted->Init(8, 0));
}

TEST_F(VynProcess, FailsWithoutARoomOrABuffer) {
    const CapturedLog log;
    Hosted roomless(kVyn, 48000);
    Channels out(2, constant(kFrames, 3.0f));
    EXPECT_FALSE(process(roomless, stereo, out, -1));
    EXPECT_FALSE(process(roomless, stereo, out, kFrames));
    EXPECT_EQ(out[1], joined(silence(512), constant(kFrames - 512, 3.0f)));
    EXPECT_EQ(log.count("processing failed, rc=-10006 ***\n"), 1);

    Hosted surround = inRoom(0, 6);
    EXPECT_FALSE(process(surround, noiseChannels(5, kFrames), out, kFrames));
    EXPECT_TRUE(process(surround, noiseChannels(6, kFrames), out, kFrames));
    EXPECT_EQ(log.count("processing, rc=0 ***\n"), 1);
    surround.apply({{"VYN-Remap Channels", 0}});
    EXPECT_FALSE(process(surround, noiseChannels(6, kFrames), out, kFrames));
    EXPECT_EQ(log.count("ptrsOut[2]=0x0\n"), 1);
}

TEST_F(VynProcess, EveryCallAnswersFalseWhileTheEngineHasNoRoomForTheFormat) {
    const std::vector<Setting> room{{"VYN-ZELCS File", file.path()}, {kStereoRoom, 1}};
    const Setting bypass{"VYN-Bypass Convolution", 1};
    const struct {
        const char* what;
        std::vector<Setting> selection;
        int sampleRate;  ///< Of an Init after the selection.
        std::vector<Setting> settings;
        bool played;
    } cases[] = {
        {"no room", {}, 48000, {}, false},
        {"no room, disabled", {}, 48000, {{kEnable, 0}}, false},
        {"no room, convolution bypassed", {}, 48000, {bypass}, true},
        {"a room", room, 48000, {}, true},
        {"a room of another rate", room, 44100, {}, false},
        {"a room of another rate, convolution bypassed", room, 44100, {bypass}, true},
    };
    for (const auto& [what, selection, sampleRate, settings, played] : cases) {
        for (const int framesPerCall : {100, 256, 441}) {
            Hosted hosted(kVyn, 48000, selection);
            ASSERT_TRUE(hosted->Init(2, sampleRate));
            hosted.apply(settings);
            std::vector<bool> answers;
            for (int call = 0; call < 12; ++call) {
                Channels out(2, silence(framesPerCall));
                answers.push_back(process(hosted, stereo, out, framesPerCall));
            }
            EXPECT_EQ(answers, std::vector<bool>(12, played)) << what << ", " << framesPerCall << " frames";
        }
    }
}

TEST_F(VynProcess, BadSamplesAreCleanedWithoutTouchingTheHostsInput) {
    Channels dirty = stereo, clean = stereo, out = stereo;
    dirty[0][3] = std::nanf("");
    dirty[1][700] = HUGE_VALF;
    dirty[1][1201] = -1e30f;
    clean[0][3] = clean[1][700] = 0.0f;
    clean[1][1201] = -16.0f;

    const std::uint64_t hostMode = currentFloatMode() & ~0x3fu;  // Without the sticky exception flags.
    ASSERT_TRUE(inRoom(1)->Process(ChannelList(dirty).head(), ChannelList(out).head(), kFrames, 0));
    EXPECT_EQ(currentFloatMode() & ~0x3fu, hostMode);
    EXPECT_EQ((StereoSignal{out[0], out[1]}), inRoom(1).play(clean));
    EXPECT_EQ(dirty[1][1201], -1e30f);
}

TEST_F(VynProcess, TwoThreadsGiveTheSameSamplesAsEachAlone) {
    const auto session = [&](int room, int channels) {
        Hosted hosted = inRoom(room, channels);
        const Channels input = noiseChannels(channels, kFrames);
        Signal heard;
        for (int round = 0; round < 20; ++round) {
            heard = joined(std::move(heard), hosted.play(input, 480).left);
            hosted.apply({{kStereoRoom, room}, {kMultiChannelRoom, room}, {"VYN-Headphone EQ Id", 0}});
        }
        return heard;
    };
    auto surround = std::async(std::launch::async, session, 0, 8);
    const Signal front = session(1, 2), around = surround.get();
    EXPECT_EQ(around, session(0, 8));
    EXPECT_EQ(front, session(1, 2));
}

TEST_F(VynProcess, ControlsMayChangeOnAnotherThreadDuringProcess) {
    Hosted hosted = inRoom(0);
    auto controller = std::async(std::launch::async, [&] {
        for (int i = 0; i < 40; ++i) hosted.apply({{kStereoRoom, i % 2}, {kEnable, i % 3}, {"VYN-Gain", -i}});
    });
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(allFinite(hosted.play(stereo).left));
    controller.get();
}

/// Holds up the first thread that logs a line, and with it the mutex that the thread holds.
class StalledLog final : DebuggerListener {
public:
    StalledLog() { m_previous = setDebuggerListener(this); }
    ~StalledLog() { setDebuggerListener(m_previous); }

    std::promise<void> stalled, resume;

private:
    void onText(const char*) override {
        if (m_taken.test_and_set()) return;
        stalled.set_value();
        resume.get_future().wait();
    }
    void onText(const wchar_t*) override {}

    std::atomic_flag m_taken;
    DebuggerListener* m_previous;
};

TEST_F(VynProcess, OperationsFailWithoutRunningWhileAnotherThreadIsStuck) {
    Hosted hosted = inRoom(1);
    StalledLog log;
    std::thread stuck([&] { hosted.set({"VYN-Remap Channels", 1}); });
    log.stalled.get_future().wait();

    Channels out = stereo;
    EXPECT_FALSE(hosted->Init(8, 44100));
    EXPECT_FALSE(hosted.set({"VYN-Gain", -9000}));
    EXPECT_FALSE(process(hosted, stereo, out, kFrames));
    log.resume.set_value();
    stuck.join();

    EXPECT_EQ(out, stereo);
    EXPECT_EQ(hosted.play(stereo), inRoom(1).play(stereo));
}

TEST(VynUtility, ItsCallTableDrivesAnEngineInTheCallersMemoryAndTheLayerInFrontOfIt) {
    VynSdkCallTable table;
    const ORVVYNUtility utility(&table);
    std::vector<std::byte> memory(table.getInstanceSize());
    EXPECT_EQ(table.init(nullptr), VYN_ERR_BAD_ARGUMENT);
    ASSERT_EQ(table.init(memory.data()), VYN_OK);
    auto* engine = reinterpret_cast<VynInstance*>(memory.data());

    const std::int32_t gain = -3000;
    std::int32_t value = 0;
    EXPECT_EQ(table.setParam(engine, ZEL_PARAM_VYN_GAIN_I32, &gain), VYN_OK);
    EXPECT_EQ(table.getParam(engine, ZEL_PARAM_VYN_GAIN_I32, &value), VYN_OK);
    EXPECT_EQ(value, gain);
    EXPECT_EQ(table.getParam(engine, ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32, &value), VYN_OK);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(table.getParam(engine, ZEL_PARAM_VYN_GAIN_I32, nullptr), VYN_ERR_OUT_OF_RANGE);
    EXPECT_EQ(table.reset(engine), VYN_OK);
}

TEST(VynUtility, AcceptsAnyRateAndBlocksUpToTheEnginesInOneListedFormat) {
    VynSdkCallTable table;
    ORVVYNUtility utility(&table);
    bool changed = false;
    EXPECT_EQ(utility.Init(12345, &changed), kUtilityOk);

    const auto status = [&](std::uint32_t frames, SampleFormat inFormat, SampleFormat outFormat) {
        AudioBuffer in{2, frames, inFormat, nullptr}, out{2, frames, outFormat, nullptr};
        return utility.Process(&in, &out);
    };
    constexpr SampleFormat kInt16{16, 0, 1}, kInt8{8, 0, 1};
    EXPECT_EQ(status(512, kInt16, kInt16), kUtilityOk);
    EXPECT_EQ(status(513, kInt16, kInt16), kUtilityUnsupported);
    EXPECT_EQ(status(512, kInt16, kFloat32Format), kUtilityUnsupported);
    EXPECT_EQ(status(512, kInt8, kInt8), kUtilityUnsupported);
}

}  // namespace
}  // namespace orv::test
