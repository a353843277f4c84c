/*
 * Checks the decoder that turns two input channels into six. DecoderRig sets the mode, runs the
 * init for the rate and gathers the output of successive blocks into one signal. The decoder works
 * out steering gains from the input on an internal schedule and moves towards them gradually, so
 * level checks skip the start, while the fade-in check looks at exactly that stretch.
 */
#include "orv_nvdecoder/nvdecoder.h"

#include <cmath>

#include "orv_nvdecoder/nvdecoder_schedule.h"
#include "surround_rig.h"

namespace orv::test {
namespace {

struct DecoderRig {
    explicit DecoderRig(std::int32_t mode, int sampleRate = 48000) {
        decoder->mode = mode;
        init(sampleRate);
    }

    void init(int sampleRate) const {
        initAt(sampleRate, decoder, {orv_nvdecoder_init48k, orv_nvdecoder_init44k, orv_nvdecoder_init32k});
    }

    [[nodiscard]] SurroundSignal run(const StereoSignal& in, int block = 256) const {
        // Starts out as NAN so that a sample the decoder fails to write spoils the comparisons
        // made on it.
        SurroundSignal out(in.frames(), NAN);
        int at = 0;
        inBlocks(in, block, [&](StereoIo io, int frames) {
            // Keeps its own position, since the six output channels are not part of the stereo
            // signal that inBlocks steps through.
            const SurroundIo channels = out.ioAt(at);
            EXPECT_EQ(orv_nvdecoder_process(decoder, &io, &channels, frames, Scratch(17 * frames).data()),
                      kDspOk);
            at += frames;
        });
        return out;
    }

    TestHeap heap;
    NvDecoderObject* decoder = heap.create(orv_nvdecoder_create);
};

TEST(NvDecoder, AntilogFollowsThePowerOfTenOverFourDecades) {
    // The exponent is amount times -2, held between -4 and 0. Amounts below 0 therefore give 1,
    // and those above 2 stay at 0.0001. The step is a power of two, so the float counter gathers
    // no rounding error.
    for (float amount = -0.5f; amount < 2.5f; amount += 0.03125f) {
        const double exact = std::pow(10.0, std::clamp(-2.0 * static_cast<double>(amount), -4.0, 0.0));
        EXPECT_NEAR(static_cast<double>(orv_nvdecoder_antilog(amount, -2.0f)) / exact, 1.0, 0.005) << amount;
    }
}

TEST(NvDecoder, FadesInAlongAStraightLineOnceTheFirstScheduleHasRun) {
    for (const auto& [rate, ramp] : {std::pair{48000, 69}, {44100, 64}, {32000, 46}}) {
        const Signal left = DecoderRig(kNvDecoderMusic, rate).run(centred(constant(120, 1.0f))).left;
        for (int i = 0; i < 110; ++i) {
            // Output is silent up to sample 22 and then rises evenly. At 48 kHz it is full at
            // sample 91, well before the last one checked. The ramp lasts about 1.44 ms at each
            // rate, and 0.63 * 0.99815 is the -4 dB that the fronts get from a centred source in
            // music mode.
            const double progress = std::clamp((i - 22.0) / ramp, 0.0, 1.0);
            ASSERT_NEAR(left[i], 0.63 * 0.99815 * progress, 1e-5) << rate << " Hz, sample " << i;
        }
    }
}

TEST(NvDecoder, SteersASourceToTheChannelsOfItsDirection) {
    constexpr double kOff = -60.0;
    const struct {
        const char* source;
        std::int32_t mode;
        float left, right;
        std::array<double, 5> gainsDb;  ///< Left, right, centre and the surrounds. `kOff` is a ceiling.
    } cases[] = {
        {"left", kNvDecoderCinema, 1.0f, 0.0f, {-4.0, kOff, kOff, kOff, kOff}},
        {"right", kNvDecoderMusic, 0.0f, 1.0f, {kOff, -4.0, kOff, kOff, kOff}},
        {"centre", kNvDecoderCinema, 1.0f, 1.0f, {kOff, kOff, 0.0, kOff, kOff}},
        {"centre", kNvDecoderMusic, 1.0f, 1.0f, {-4.0, -4.0, 0.0, kOff, kOff}},
        {"behind", kNvDecoderCinema, 1.0f, -1.0f, {-44.0, -44.0, kOff, 0.0, 0.0}},
        {"behind left", kNvDecoderCinema, 1.0f, -0.5f, {-4.1, -10.1, -22.1, -5.8, -20.8}},
        {"behind right", kNvDecoderCinema, -0.5f, 1.0f, {-10.1, -4.1, -22.1, -20.8, -5.8}},
        {"behind right", kNvDecoderMusic, -0.5f, 1.0f, {-10.1, -4.1, -15.3, -11.0, -5.8}},
    };
    const Signal source = noise(48000, 0.5f);
    // Measures only the last 4096 of 48000 samples, when the steering has come to rest.
    const auto settledLevel = [](const Signal& signal) { return rms(Samples(signal).last(4096)); };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.source << " in mode " << each.mode);
        const auto out = DecoderRig(each.mode).run({scaled(source, each.left), scaled(source, each.right)});
        const std::array channels{&out.left, &out.right, &out.centre, &out.leftSurround, &out.rightSurround};
        for (std::size_t k = 0; k < channels.size(); ++k) {
            const double gainDb = toDb(settledLevel(*channels[k]) / settledLevel(source));
            // A silent channel would give minus infinity, so lower values are raised to kOff
            // before the comparison.
            EXPECT_NEAR(std::max(gainDb, kOff), each.gainsDb[k], 0.5) << "channel " << k;
        }
        EXPECT_EQ(peak(out.lowFrequency), 0.0);
    }
}

TEST(NvDecoder, DetectorGrowsCertainOnlyOfASourceThatRestsInItsSector) {
    StationarityDetector detector;
    // The first value flips between 0.015 and 0.02, which is enough movement to keep the certainty
    // at zero however long it lasts.
    for (int period = 0; period < 70; ++period) detector.update(period % 2 ? 0.015f : 0.02f, -0.1f);
    EXPECT_EQ(detector.certainty, 0.0f);
    for (int period = 0; period < 70; ++period) detector.update(0.018f, -0.1f);
    EXPECT_EQ(detector.certainty, 1.0f);
    // Once certain, the detector tolerates a small drift from -0.1 to -0.115.
    detector.update(0.018f, -0.115f);
    EXPECT_EQ(detector.certainty, 1.0f);
    // A jump to the opposite sign wears the certainty down gradually: 29 updates take it to about
    // one half.
    for (int period = 0; period < 29; ++period) detector.update(0.018f, 0.1f);
    EXPECT_NEAR(detector.certainty, 0.5, 0.01);
}

TEST(NvDecoder, MonoModeSpreadsTheLeftInputAndIgnoresTheRight) {
    const Signal source = noise(9600, 0.5f);
    const SurroundSignal out = DecoderRig(kNvDecoderMono).run(leftOnly(source));
    // Louder noise on the right changes not a single sample, so the right input does not reach the
    // analysis either.
    EXPECT_TRUE(DecoderRig(kNvDecoderMono).run({source, noise(9600, 1.0f, 2)}) == out);
    for (const Signal* channel :
         {&out.left, &out.right, &out.centre, &out.leftSurround, &out.rightSurround}) {
        // Uses the second half only, to leave out the fade-in. Each channel may lie between -5 and
        // -2 dB.
        EXPECT_NEAR(toDb(rms(secondHalf(*channel)) / rms(source)), -3.5, 1.5);
    }
}

TEST(NvDecoder, AnyBlockSplitGivesTheSameSamplesAndAnInitForgetsThePast) {
    const StereoSignal in{noise(2000, 0.5f, 1), noise(2000, 0.2f, 2)};
    for (const std::int32_t mode : {kNvDecoderCinema, kNvDecoderMono}) {
        const DecoderRig rig(mode);
        const SurroundSignal whole = rig.run(in, 2000);
        for (const int block : {1, 3, 138, 139, 140, 300}) {
            // The same rig is used again for each block size, so one init has to clear all history
            // for the output to match the first run exactly.
            rig.init(48000);
            EXPECT_TRUE(rig.run(in, block) == whole) << "mode " << mode << " in blocks of " << block;
        }
    }
}

TEST(NvDecoder, IsCreatedSoundlyAndRefusesToRunWithoutARate) {
    expectSoundCreation(orv_nvdecoder_create);
    TestHeap heap;
    const StereoIo in{};
    const SurroundIo out{};
    // The channel pointers and the scratch are all null, so the refusal must come before any of
    // them is used.
    EXPECT_EQ(orv_nvdecoder_process(heap.create(orv_nvdecoder_create), &in, &out, 8, nullptr),
              kDspUnsupported);
}

}  // namespace
}  // namespace orv::test
