// The base process and the utility framework, under a small utility made for the purpose.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "framework/ORVTechUtility.h"
#include "framework/ORVTech_UtilBase.h"
#include "support/hosted.h"

namespace orv::test {
namespace {

// MyProcess refuses blocks of another length, and the bad sample test spells out eight values for
// one channel, so a change here must be made there too.
constexpr int kBlock = 8;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Each of its controls reads as its own local index until it is set.
class CountingDesigner : public IORVTechUtilityDesigner {
public:
    // The qualified call runs this class's own reset, because virtual dispatch does not reach
    // further derived classes during construction.
    explicit CountingDesigner(int count) : m_values(count) { CountingDesigner::ResetToDefaults(); }

    void SetClient(IORVTechUtilityDesignerClient*) override {}
    UtilityStatus Design(uint32_t, uint16_t, uint32_t, void*, uint32_t*) override {
        return kUtilityUnsupported;
    }
    int32_t GetControlCount() override { return static_cast<int32_t>(m_values.size()); }
    UtilityStatus GetControlAttribute(int32_t local, int32_t attribute, ControlValue* out) override {
        // The key carries both the local index and the count, so designers of different sizes stay
        // apart: the first control is "0 of 2" in one and "0 of 3" in the other.
        const std::string key = std::to_string(local) + " of " + std::to_string(m_values.size());
        return ControlDescriptor{"", key}.GetAttribute(attribute, out);
    }
    UtilityStatus GetEnumItem(int32_t, int32_t, EnumItem*) override { return kUtilityUnsupported; }
    UtilityStatus SetControl(int32_t local, const ControlValue* value) override {
        // Checked access throws on a wrong local index, so a mistake in routing from the global
        // index shows up at once instead of writing past the vector.
        m_values.at(local) = *value;
        return kUtilityOk;
    }
    UtilityStatus GetControl(int32_t local, ControlValue* out) override {
        *out = m_values.at(local);
        return kUtilityOk;
    }
    void ResetToDefaults() override {
        for (int32_t local = 0; local < std::ssize(m_values); ++local) m_values[local] = local;
    }

private:
    std::vector<ControlValue> m_values;
};

/// Stores its controls, runs at 48 kHz only and doubles blocks of `kBlock` frames.
class DoublingUtility : public ORVTechUtility {
public:
    // The order must match that of the descriptors passed to AddControls, because these names
    // index both the control list and `values`.
    enum Control { kGain, kLevel, kWholeDb, kMilliDb, kSize, kOddSize, kFile, kCount };

    DoublingUtility() {
        // Two items share the value 20. Looking up an item by value finds the first of them, so a
        // control set to "also large" reads back as "large".
        const std::vector<EnumItem> sizes{{"", "small", 10}, {"", "large", 20}, {"", "also large", 20}};
        SetProcessInfo({.name = "Doubler",
                        .shortName = "",
                        .techVersion = "2.0.7.1",
                        .libVersion = "1.4x",
                        .blockSize = kBlock});
        AddSampleRate(48000);
        // Several entries are edge cases: the label of 300 characters is longer than a text value
        // holds, "odd size" defaults to 7, which no item has, and "milli dB" works in integers
        // where the other decibel controls use floats.
        AddControls(std::vector<ControlDescriptor>{
            {std::string(300, 'x'), "gain", 0, -40.0f, 0.0f, 0.1f, -6.0f, ControlFlagDecibels},
            {"", "level", 0, 0.0f, 1.0f, 0.01f, 0.33f},
            {"", "whole dB", 0, -12.0f, 12.0f, 1.0f, 3.0f, ControlFlagDecibels},
            {"", "milli dB", 0, -144000, 0, 1, -5, ControlFlagDecibels},
            {"", "size", 0, 0, 0, 0, 20, 0, sizes},
            {"", "odd size", 0, 0, 0, 0, 7, 0, sizes},
            {"", "file", 0, "", "", "", 0},
        });
        // Designer controls are numbered after the seven above, in the order of these calls: 7 and
        // 8 go to the first designer, 9 to 11 to the second.
        AddDesigner(m_first);
        AddDesigner(m_second);
        ORVTechUtility::ResetToDefaults();
        values[kFile] = "";
    }

    ControlValue values[kCount];
    bool outOfMemory = false;

private:
    UtilityStatus MyInit(int32_t sampleRate, bool*) override {
        return sampleRate == 48000 ? Run() : kUtilityUnsupported;
    }
    // The loop alternates channels within each frame: i = 5 is channel 1, frame 2. If the output
    // memory were the input memory crossed over, writing channel 0 would overwrite channel 1
    // before it is read, so the crossover test depends on the base keeping the two apart.
    UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) override {
        if (in->frames != kBlock) return kUtilityUnsupported;
        for (int i = 0; i < 2 * kBlock; ++i) {
            out->channelData[i % 2][i / 2] = 2 * in->channelData[i % 2][i / 2];
        }
        return Run();
    }
    UtilityStatus MySetControl(int32_t index, const ControlValue* value, bool*) override {
        values[index] = *value;
        return Run();
    }
    UtilityStatus MyGetControl(int32_t index, ControlValue* out) override {
        *out = values[index];
        return Run();
    }
    // Init, Process, SetControl and GetControl all end here, so one flag makes each of them throw
    // as if memory had run out. The throw sits inside the conditional expression, whose type is
    // then that of the other branch.
    UtilityStatus Run() const { return outOfMemory ? throw std::bad_alloc() : kUtilityOk; }

    CountingDesigner m_first{2};
    CountingDesigner m_second{3};
};

struct Doubler : ORVTech_UtilBase {
    // The address is handed over in the body, when the member is already constructed. The base's
    // own constructor would run too early for that.
    Doubler() { SetUtility(&utility); }
    const char* GetName() override { return "Doubler"; }
    bool CopyStateFrom(IORVDSP*) override { return false; }

    DoublingUtility utility;
};

class Framework : public testing::Test {
protected:
    // The temporary channel lists live until the end of the full expression, which covers the
    // whole Process call.
    bool process(Channels& in, Channels& out, int frames = kBlock) {
        return hosted->Process(ChannelList(in).head(), ChannelList(out).head(), frames, 0);
    }

    Hosted hosted{new Doubler};
    // Refers to the utility inside the hosted process, so tests can look at the values behind the
    // host's interface. It must be declared after `hosted`, from which it is initialised.
    DoublingUtility& utility = static_cast<Doubler*>(hosted.get())->utility;
    Channels input{noise(kBlock, 1.0f, 1), noise(kBlock, 1.0f, 2)};
    // The level of 9 marks samples that nobody has written, so a test can tell an output left
    // alone from one filled with zeros.
    const Channels untouched{2, constant(kBlock, 9.0f)};
    Channels output = untouched;
};

TEST_F(Framework, DescribesEachKindOfControlInHostUnits) {
    using Row = std::tuple<std::string, HostControlKind, int, int, int, int, float>;
    std::vector<Row> rows;
    // The first eight are the utility's own seven and one from the first designer.
    for (const auto& c : hosted.controls().first(8)) {
        rows.emplace_back(c.key, c.kind, c.min, c.max, c.defaultValue, c.itemCount, c.scale);
    }
    // The step sets the scale: 0.1 gives 10, so -40.0 becomes -400 and the default of -6.0 becomes
    // -60. An enumeration's default is an item index: 20 is first found at index 1, while 7
    // matches no item and is passed on unchanged.
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"gain", ControlKindFraction, -400, 0, -60, 0, 10.0f},
                        {"level", ControlKindPercent, 0, 100, 33, 0, 100.0f},
                        {"whole dB", ControlKindInt, -12, 12, 0, 0, 1.0f},
                        {"milli dB", ControlKindDecibelInt, -144000, 0, -5, 0, 1.0f},
                        {"size", ControlKindEnum, 0, 1, 1, 3, 1.0f},
                        {"odd size", ControlKindEnum, 0, 1, 7, 3, 1.0f},
                        {"file", ControlKindInt, 0, 1, 0, 0, 1.0f},
                        {"0 of 2", ControlKindInt, 0, 0, 0, 0, 1.0f},
                    }));
    EXPECT_STREQ(hosted.controls()[DoublingUtility::kSize].itemKeys[2], "also large");
    EXPECT_EQ(hosted.controls()[DoublingUtility::kGain].itemKeys, nullptr);
}

TEST_F(Framework, ReportsVersionsAndBlockSize) {
    EXPECT_EQ(hosted->GetTechVersion(), 0x02000701u);
    EXPECT_EQ(hosted->GetLibVersion(), 0x01040000u);
    EXPECT_EQ(hosted->GetBlockSize(), kBlock);

    // The requested size is overwritten with the one the utility really uses.
    uint32_t number = 512;
    utility.SetBlockSize(&number);
    EXPECT_EQ(number, kBlock);
    EXPECT_FALSE(utility.GetSampleRate(-1, &number) || utility.GetSampleRate(1, &number));
    EXPECT_TRUE(utility.GetSampleRate(0, &number) && number == 48000);
}

TEST_F(Framework, NumbersReachTheUtilityInItsOwnTypeAndReadBackAsSet) {
    // -35 at a scale of 10 arrives as -3.5. INT32_MIN + 1 needs 31 significant bits, more than a
    // float has, so it reads back exactly only if it stays an integer all the way.
    hosted.apply({{"gain", -35}, {"whole dB", 5}, {"milli dB", INT32_MIN + 1}});
    EXPECT_EQ(utility.values[DoublingUtility::kGain].AsFloat(), -3.5f);
    EXPECT_EQ(utility.values[DoublingUtility::kWholeDb].Type(), ValueType::kFloat);
    EXPECT_EQ(hosted.number("milli dB"), INT32_MIN + 1);

    // The loop runs past both ranges on purpose, as the framework does not clamp: gain ends at 0
    // but 400 reads back as 400. Most scaled values, such as 0.33, have no exact float, yet must
    // return as the same integer.
    for (int value = -400; value <= 400; ++value) {
        hosted.apply({{"gain", value}, {"level", value}});
        ASSERT_EQ(hosted.number("gain"), value);
        ASSERT_EQ(hosted.number("level"), value);
    }
    // Converting an infinite float to an integer is undefined in C++, so the read has to saturate
    // before it converts.
    utility.values[DoublingUtility::kGain] = -kInfinity;
    EXPECT_EQ(hosted.number("gain"), INT32_MIN);
}

TEST_F(Framework, TextsSetOnlyEnumerationsAndTextControls) {
    EXPECT_TRUE(hosted.set({"size", "also large"}));
    EXPECT_EQ(hosted.item("size"), "large");
    EXPECT_EQ(hosted.item("odd size"), std::nullopt);
    EXPECT_EQ(hosted.item("gain"), std::nullopt);
    EXPECT_EQ(hosted.number("size"), std::nullopt);

    const std::string longest(255, 'p');
    EXPECT_TRUE(hosted.set({"file", longest}));
    // Item names and keys are case sensitive, an enumeration refuses a number even if an item has
    // that value, a numeric control refuses text, and 256 characters are one too many.
    const Setting refused[] = {
        {"size", "Small"}, {"size", 10}, {"gain", "-3"}, {"Gain", 0}, {"file", longest + "p"}};
    for (const Setting& setting : refused) EXPECT_FALSE(hosted.set(setting)) << setting.key;
    // A number sent to the text control is accepted but leaves the stored text as it was.
    EXPECT_TRUE(hosted.set({"file", 3}));
    EXPECT_EQ(utility.values[DoublingUtility::kFile].AsText(), longest);
    EXPECT_EQ(hosted.number("gain"), -60);

    EXPECT_TRUE(hosted->SetControlString("file", nullptr));
    EXPECT_STREQ(utility.values[DoublingUtility::kFile].AsText(), "");
}

TEST_F(Framework, NullArgumentsAndExhaustedMemoryFailTheCall) {
    int32_t number = 0;
    const char* text = nullptr;
    // Joined with ||, the calls must all fail for the check to pass; the first success ends the
    // evaluation and fails it.
    EXPECT_FALSE(hosted->SetControlInt(nullptr, 0) || hosted->SetControlString(nullptr, "small"));
    EXPECT_FALSE(hosted->GetControlInt(nullptr, &number) || hosted->GetControlInt("gain", nullptr));
    EXPECT_FALSE(hosted->GetControlString(nullptr, &text) || hosted->GetControlString("size", nullptr));

    // Without this successful Init, blocks would be copied past the utility and the last `process`
    // would succeed. It also stays in force after the failing Init below.
    ASSERT_TRUE(hosted->Init(2, 48000));
    utility.outOfMemory = true;
    EXPECT_FALSE(hosted.set({"gain", 0}) || hosted.set({"size", "small"}) || hosted.number("gain") ||
                 hosted.item("size"));
    EXPECT_FALSE(hosted->Init(2, 48000) || process(input, output));
}

TEST_F(Framework, DesignerControlsFollowTheUtilitysOwn) {
    ASSERT_EQ(utility.GetControlCount(), 12);
    EXPECT_STREQ(hosted.controls()[8].key, "1 of 2");
    EXPECT_STREQ(hosted.controls()[9].key, "0 of 3");

    // Global index 11 is local index 2 of the second designer. The flag starts as true, so the
    // call has to clear it.
    ControlValue value = 99;
    bool changed = true;
    EXPECT_EQ(utility.SetControl(11, &value, &changed), kUtilityOk);
    EXPECT_FALSE(changed);
    EXPECT_EQ(hosted.number("2 of 3"), 99);
    utility.ResetToDefaults();
    EXPECT_EQ(hosted.number("2 of 3"), 2);

    EnumItem item;
    for (const int index : {-1, 12}) {
        EXPECT_EQ(utility.GetControl(index, &value), kUtilityOutOfRange);
        EXPECT_EQ(utility.SetControl(index, &value, &changed), kUtilityOutOfRange);
        EXPECT_EQ(utility.GetControlAttribute(index, AttrKey, &value), kUtilityOutOfRange);
        EXPECT_EQ(utility.GetEnumItem(index, 0, &item), kUtilityOutOfRange);
    }
    EXPECT_EQ(utility.GetControlAttribute(0, 9, &value), kUtilityUnsupported);
    EXPECT_EQ(utility.GetControlAttribute(0, AttrLabel, &value), kUtilityOk);
    EXPECT_EQ(std::strlen(value.AsText()), 255u);
}

TEST_F(Framework, CopiesExactlyByChannelIdUntilAnInitForTwoChannelsSucceeds) {
    // Copying must not treat samples as processing does, so the infinity has to come out
    // unchanged.
    input[0][0] = kInfinity;
    EXPECT_FALSE(hosted->Init(2, 22050));
    ChannelList in(input), out(output);
    // No input has id 5, so that output keeps its old contents, while the second output receives
    // input 0. The call still succeeds.
    out[0].channelId = 5;
    out[1].channelId = 0;
    EXPECT_TRUE(hosted->Process(in.head(), out.head(), kBlock, 0));
    EXPECT_EQ(output, (Channels{untouched[0], input[0]}));

    // This Init succeeds, but for one channel, so blocks are still copied.
    EXPECT_TRUE(hosted->Init(1, 48000));
    EXPECT_FALSE(process(input, output, -1));
    EXPECT_TRUE(process(input, output));
    EXPECT_EQ(output, input);
}

TEST_F(Framework, RefusedBlockIsReportedAndWritesNothing) {
    ASSERT_TRUE(hosted->Init(2, 48000));
    for (const int frames : {-1, 0, kBlock - 1, INT32_MAX}) EXPECT_FALSE(process(input, output, frames));

    ChannelList in(input), out(output);
    EXPECT_FALSE(hosted->Process(nullptr, out.head(), kBlock, 0));
    // An output without a matching input is tolerated while copying, but refused once the utility
    // is processing.
    out[1].channelId = 2;
    EXPECT_FALSE(hosted->Process(in.head(), out.head(), kBlock, 0));
    out[1].next = &out[1];  // A circle that never returns to its head.
    EXPECT_FALSE(hosted->Process(in.head(), out.head(), kBlock, 0));
    EXPECT_EQ(output, untouched);
}

TEST_F(Framework, BadSamplesAreCleanedWithoutTouchingTheInput) {
    ASSERT_TRUE(hosted->Init(2, 48000));
    // NaN and both infinities become 0, and finite samples are limited to 16 either way before
    // doubling: 1e30 gives 32 and -17 gives -32.
    input[1] = {std::nanf(""), kInfinity, -kInfinity, 1e30f, -17.0f, 16.0f, -0.5f, 0.0f};
    ASSERT_TRUE(process(input, output));
    EXPECT_EQ(output, (Channels{scaled(input[0], 2.0f), {0, 0, 0, 32, -32, 32, -1, 0}}));
    EXPECT_EQ(input[1][3], 1e30f);
}

TEST_F(Framework, OutputsMayBeTheInputsCrossedOver) {
    ASSERT_TRUE(hosted->Init(2, 48000));
    const Channels expected{scaled(input[1], 2.0f), scaled(input[0], 2.0f)};
    ChannelList in(input), out(input);
    // With the ids swapped, the memory of input 0 receives channel 1 and the other way round.
    std::swap(out[0].channelId, out[1].channelId);
    ASSERT_TRUE(hosted->Process(in.head(), out.head(), kBlock, 0));
    EXPECT_EQ(input, expected);
}

}  // namespace
}  // namespace orv::test
