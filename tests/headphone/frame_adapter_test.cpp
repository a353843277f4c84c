// How samples get into and out of the engine: call sizes, latency, formats and strides.

#include <gtest/gtest.h>

#include <cmath>

#include "headphone/engine_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

using enum VynSampleFormat;

constexpr int kBlock = kVynBlockFrames;

/// An engine that passes left and right through unchanged.
struct Wire : Engine {
    // The latency has to come last, since makeDry sets it to 0. With the convolution bypassed no
    // room needs to be loaded.
    explicit Wire(int latency) {
        makeDry();
        set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
        set(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, latency);
    }

    // Compares for equality without any tolerance, so a single sample left over from before, lost
    // or rounded makes it fail.
    void expectDelay(int frames) {
        const Channels input = noiseChannels(2, 3 * kBlock);
        EXPECT_EQ(render(input), (StereoSignal{delayed(input[0], frames), delayed(input[1], frames)}));
    }
};

TEST(VynFrameAdapter, AnySplitIntoCallsGivesTheSameSamples) {
    const Channels input = noiseChannels(8, 3000, 2.0f);
    const auto render = [&](int framesPerCall) {
        // A fresh engine for each call size, so that no run hears the tail of another.
        Engine engine;
        engine.set(ZEL_PARAM_INPUT_CHANNELS_I32, 8);
        engine.set(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, 0);
        engine.load(noiseRoom(kVynLayout7_1, 1024));
        engine.load(noiseHeadphoneEq(128));
        return engine.render(input, framesPerCall);
    };
    const StereoSignal whole = render(3000);
    // The first sound comes 32 frames after the first 512, so the engine is buffering here.
    // Without that it would refuse calls that are not whole blocks.
    EXPECT_EQ(onset(whole.left), 544);
    // The sizes lie below a block, on it and just above it, and some of them do not divide the
    // 3000 frames.
    for (const int frames : {1, 7, 441, 512, 513, 1000}) EXPECT_EQ(render(frames), whole) << frames;
}

TEST(VynFrameAdapter, UnbufferedItRendersWholeBlocksAndRefusesTheRest) {
    Wire wire(0);
    const Channels input = noiseChannels(2, 700);
    StereoSignal output = centred(silence(700));
    // The whole block in the 700 frames is still rendered, although the status is an error. The
    // rest of the output stays as it was.
    EXPECT_EQ(wire.process(input, output, 0, 700), VYN_ERR_OUT_OF_RANGE);
    EXPECT_EQ(output.left, joined({input[0].begin(), input[0].begin() + kBlock}, silence(700 - kBlock)));
    EXPECT_EQ(wire.process(input, output, 0, 0), VYN_OK);
    // Nothing of the refused remainder may be held back, or it would come out ahead of this input.
    wire.expectDelay(0);
}

TEST(VynFrameAdapter, ChangingTheLatencyStartsAfresh) {
    // The frames fed leave a part of a block, a block and a part, or exactly one block behind. An
    // unbuffered engine can be fed whole blocks only, as render expects each call to succeed.
    const struct {
        int from, framesFed, to;
    } cases[] = {{1, 100, 1}, {1, 700, 0}, {1, kBlock, 0}, {0, kBlock, 77}};
    for (const auto& [from, framesFed, to] : cases) {
        Wire wire(from);
        wire.render(noiseChannels(2, framesFed));
        wire.set(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, to);
        // Any latency in the table but 0 becomes one block, so 1 and 77 both read back as kBlock.
        // Setting 1 over 1 starts afresh as well.
        EXPECT_EQ(wire.get(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32), to == 0 ? 0 : kBlock);
        wire.expectDelay(to == 0 ? 0 : kBlock);
    }
}

TEST(VynFrameAdapter, ANewLayoutHandsOutTheBlockThatWasRenderedLast) {
    // A block is kept only if it was rendered in full and none of it was heard yet. After 700
    // buffered frames a part of it has been played, after 100 there is none, and an unbuffered
    // engine has already handed it out.
    const struct {
        int from, framesFed, to;
        bool keepsBlock;
    } cases[] = {{1, kBlock, 1, true},
                 {1, kBlock, 0, true},
                 {1, 700, 0, false},
                 {1, 100, 1, false},
                 {0, kBlock, 1, false}};
    for (const auto& [from, framesFed, to, keepsBlock] : cases) {
        Wire wire(from);
        const Channels before = noiseChannels(2, framesFed);
        wire.render(before);
        wire.set(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, to);
        // Goes to another layout and back, so that the layout really changes and two input
        // channels still suffice.
        wire.set(ZEL_PARAM_INPUT_CHANNEL_MASK_I64, kVynLayout5_0);
        wire.set(ZEL_PARAM_INPUT_CHANNEL_MASK_I64, kVynLayout2_0);

        // Half the amplitude of the earlier noise, so that old and new samples cannot be mistaken
        // for each other.
        const Channels after = noiseChannels(2, 2 * kBlock, 0.25f);
        const StereoSignal heard = wire.render(after);
        for (const int ear : {0, 1}) {
            // The new input is heard one block late in every row, even where the latency was set
            // to 0: the gap holds either the kept block or silence.
            Signal expected = joined(
                keepsBlock ? Signal(before[ear].begin(), before[ear].begin() + kBlock) : silence(kBlock),
                after[ear]);
            // The joined signal is one block longer than what was rendered.
            expected.resize(after[ear].size());
            EXPECT_EQ(ear == 0 ? heard.left : heard.right, expected)
                << from << ", " << framesFed << ", " << to;
        }
    }
}

TEST(VynFrameAdapter, CarriesOnAfterAFailedBlockOrAMissingChannel) {
    for (const int latency : {0, kBlock}) {
        Wire wire(latency);
        Signal samples = noise(kBlock);
        void* const whole[] = {samples.data(), samples.data()};
        void* const broken[] = {samples.data(), nullptr};
        // Repeated many times, so that input which piles up or a position that moves with each
        // failed call would show in the delay below.
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(vyn_process(wire.instance(), broken, 1, kFloat32, whole, 1, kFloat32, kBlock),
                      VYN_ERR_OUT_OF_RANGE);
        }
        wire.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 0);
        // No room was loaded, so the block fails inside the engine this time and not at the
        // channel pointers.
        EXPECT_EQ(wire.statusOf(noiseChannels(2, 2 * kBlock)), VYN_ERR_BAD_ARGUMENT);
        wire.set(ZEL_PARAM_VYN_BYPASS_CONV_I32, 1);
        wire.expectDelay(latency);

        EXPECT_EQ(vyn_process(wire.instance(), whole, 1, kFloat32, broken, 1, kFloat32, kBlock),
                  VYN_ERR_OUT_OF_RANGE);
        EXPECT_EQ(wire.statusOf(noiseChannels(2, 2 * kBlock)), VYN_OK);
    }
}

TEST(VynFrameAdapter, TakesAndGivesInterleavedIntegers) {
    std::vector<std::int16_t> input(2 * 1500);
    // The ramp runs from -9000 to 7 * 2999 - 9000 = 11993 and so fits 16 bits. The sum is unsigned
    // and wraps for small i, but the cast brings it back.
    for (std::size_t i = 0; i < input.size(); ++i) input[i] = static_cast<std::int16_t>(7 * i - 9000);
    // The stride is 3 for two ears, so every third sample must keep its -1.
    std::vector<std::int32_t> output(3 * 1500, -1);
    const void* const in[] = {&input[0], &input[1]};
    void* const out[] = {&output[0], &output[1]};

    ASSERT_EQ(vyn_process(Wire(1).instance(), in, 2, kPacked16, out, 3, kInt32, 1500), VYN_OK);
    for (int frame = kBlock; frame < 1500; ++frame) {
        for (const int ear : {0, 1}) {
            // Going from 16 to 32 bits multiplies by 65536, and one step of rounding is allowed.
            // The latency of 1 delays the sound by a whole block.
            ASSERT_NEAR(output[3 * frame + ear], input[2 * (frame - kBlock) + ear] * 65536, 1);
        }
        ASSERT_EQ(output[3 * frame + 2], -1);
    }
}

double converted(double value, VynSampleFormat from, VynSampleFormat to) {
    struct Sample {
        void* as(VynSampleFormat format) {
            if (format == kFloat32) return &real;
            return format == kPacked16 ? static_cast<void*>(&packed) : &word;
        }

        float real;
        std::int32_t word;
        std::int16_t packed;
    };
    // A float source may be NaN or 1e30, for which a cast to an integer is undefined, so its word
    // stays 0.
    const auto word = from == kFloat32 ? 0 : static_cast<std::int32_t>(value);
    Sample source{static_cast<float>(value), word, static_cast<std::int16_t>(word)}, result{};
    const void* src = source.as(from);
    void* dst = result.as(to);
    EXPECT_EQ(vyn_fmt_convert(&src, 1, from, &dst, 1, to, 1, 1), VYN_OK);
    // Only the field of the target format should be written. The others are zero, so the sum is
    // the result, and a write to the wrong field would spoil it.
    return static_cast<double>(result.real) + result.word + result.packed;
}

TEST(VynSampleFormats, EveryPairKeepsTheLevel) {
    const std::pair<VynSampleFormat, double> fullScales[] = {
        {kFloat32, 1.0}, {kInt32, 0x1p31}, {kInt24In32, 0x1p23}, {kInt16In32, 0x1p15}, {kPacked16, 0x1p15}};
    for (const auto& [from, fromScale] : fullScales) {
        for (const auto& [to, toScale] : fullScales) {
            for (const double level : {0.375, -0.75}) {
                // The levels are exact in every format, for example 0.375 * 0x1p15 = 12288. Only
                // the way from float to an integer may be off by up to 2.
                EXPECT_NEAR(converted(level * fromScale, from, to), level * toScale,
                            from == kFloat32 && to != from ? 2 : 0);
            }
        }
    }
}

TEST(VynSampleFormats, RoundAndSaturate) {
    // Halves decide the rounding: 383 / 256 is just under 1.5 and gives 1, while 384 / 256 gives
    // 2. Values too large for their format are clipped, so 9e6 becomes 0x7fffff and then
    // 0x7fffff00. The way from kInt16In32 to kPacked16 does not clip: 40000 wraps to -25536.
    const struct {
        VynSampleFormat from, to;
        double value, expected;
    } cases[] = {
        {kFloat32, kPacked16, 1.0, 32767},
        {kFloat32, kPacked16, -1.0, -32766},
        {kFloat32, kPacked16, 0.5, 16384},
        {kFloat32, kPacked16, 1.5, 32767},
        {kFloat32, kInt16In32, 0.5, 16383},
        {kFloat32, kInt16In32, -3.0, -32768},
        {kFloat32, kInt24In32, 1e30, 8388607},
        {kFloat32, kInt24In32, std::nan(""), 0},
        {kFloat32, kInt32, 1.0, INT32_MAX},
        {kFloat32, kInt32, 1.01, INT32_MAX},
        {kFloat32, kInt32, -HUGE_VAL, INT32_MIN},
        {kInt32, kInt24In32, 383, 1},
        {kInt32, kInt24In32, 384, 2},
        {kInt32, kInt24In32, INT32_MAX, 8388607},
        {kInt32, kInt16In32, INT32_MAX, 32767},
        {kInt32, kPacked16, INT32_MIN, -32768},
        {kInt24In32, kPacked16, INT32_MAX, 32767},
        {kInt24In32, kInt16In32, -129, -1},
        {kInt24In32, kInt32, 9e6, 0x7fffff00},
        {kInt16In32, kInt32, 40000, 0x7fff0000},
        {kInt16In32, kInt24In32, 40000, 0x7fff00},
        {kInt16In32, kPacked16, 40000, 40000 - 65536},
    };
    for (const auto& [from, to, value, expected] : cases) {
        EXPECT_EQ(converted(value, from, to), expected) << value;
    }
    // The unknown format has to be noticed before the channel lists are read, since both are null.
    EXPECT_EQ(vyn_fmt_convert(nullptr, 1, kFloat32, nullptr, 1, VynSampleFormat{5}, 1, 1),
              VYN_ERR_SAMPLE_FORMAT);
}

}  // namespace
}  // namespace orv::test
