/*
 * Drives the leveller with steady tones, noise and music and compares its settled gain with a
 * closed formula or with a second leveller set up differently. The wrapper creates and initialises
 * an object and supplies scratch memory for each call. Gains and the 40-frame delay persist
 * between calls, so long signals let them settle, and another init starts afresh.
 */
#include "orv_lvlhd/lvlhd.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;

class Leveller {
public:
    // The init function is called without a null check, so a test that wants an untuned object
    // passes one that does nothing.
    explicit Leveller(DspStatus (*init)(LvlhdObject*) = orv_lvlhd_init48k) { init(m_object); }

    LvlhdObject* operator->() const { return m_object; }
    [[nodiscard]] LvlhdObject* get() const { return m_object; }

    DspStatus process(const StereoIo& in, const StereoIo& out, int frames) {
        std::vector<std::byte> scratch(lvlhdScratchBytes(frames));
        return orv_lvlhd_process(m_object, &in, &out, frames, scratch.data());
    }

    StereoSignal play(const StereoSignal& signal, int blockFrames = kBlock) {
        return inBlocks(signal, blockFrames,
                        [&](StereoIo io, int frames) { EXPECT_EQ(process(io, io, frames), kDspOk); });
    }

    /// The gain that a steady signal ends up with.
    double settledGainDb(const Signal& signal) {
        // Both levels are taken over the last 20 blocks. For a steady signal the 40-frame delay
        // between them makes no difference worth noting.
        const Signal output = play(centred(signal)).left;
        return toDb(rms(Samples(output).last(20 * kBlock)) / rms(Samples(signal).last(20 * kBlock)));
    }

private:
    TestHeap m_heap;
    LvlhdObject* m_object = m_heap.create(orv_lvlhd_create);
};

Signal tone(double frequencyHz, double amplitude) {
    // 2000 blocks are 512000 frames, more than ten seconds, enough for slow gains to come to rest.
    return sine(2000 * kBlock, frequencyHz, kRate, amplitude);
}

TEST(Leveller, DisabledIsAPureDelay) {
    StereoSignal input{noise(4 * kBlock), noise(4 * kBlock, 1.0f, 2)};
    StereoSignal output = centred(silence(4 * kBlock));
    Leveller leveller;
    leveller->enable = 0;
    leveller->bypassGain = 0.5f;
    for (int at = 0; at < input.frames(); at += 64) {
        // Input and output are separate buffers here, unlike in play(), so this also covers
        // processing that is not in place.
        leveller.process(ioOf(input).advanced(at), ioOf(output).advanced(at), 64);
    }
    EXPECT_EQ(output.left, scaled(delayed(input.left, 40), 0.5f));
    EXPECT_EQ(output.right, scaled(delayed(input.right, 40), 0.5f));
}

// Toggles the leveller before each block. Both paths must delay by the same 40 frames, or samples
// would shift at the joins. The gain is unknown but positive, so only the signs are compared.
TEST(Leveller, SwitchingKeepsEverySampleInItsPlace) {
    const Signal input = noise(8 * kBlock, 0.01f);
    Leveller leveller;
    const StereoSignal output = inBlocks(centred(input), kBlock, [&](StereoIo io, int frames) {
        leveller->enable = !leveller->enable;
        leveller.process(io, io, frames);
    });
    const Signal expected = delayed(input, 40);
    for (int i = 0; i < output.frames(); ++i) {
        ASSERT_EQ(std::signbit(output.left[i]), std::signbit(expected[i])) << i;
    }
}

TEST(Leveller, RefusesShortBlocksAndBlocksBeforeInit) {
    const StereoSignal input = centred(noise(40));
    StereoSignal signal = input;
    Leveller fresh([](LvlhdObject*) { return kDspOk; });
    // 40 frames is a length that an initialised leveller accepts, so the refusal can only come
    // from the missing init.
    EXPECT_EQ(fresh.process(ioOf(signal), ioOf(signal), 40), kDspUnsupported);

    Leveller leveller;
    for (const int enable : {0, 1}) {
        leveller->enable = enable;
        // An empty block is fine, but 1 to 39 frames are fewer than the delay holds; the test
        // tries the upper end of that range, with processing on and off.
        EXPECT_EQ(leveller.process(ioOf(signal), ioOf(signal), 0), kDspOk);
        EXPECT_EQ(leveller.process(ioOf(signal), ioOf(signal), 39), kDspOutOfRange);
    }
    EXPECT_EQ(signal, input);
    EXPECT_EQ(leveller.process(ioOf(signal), ioOf(signal), 40), kDspOk);
}

TEST(Leveller, TheSecondStageSettlesWhereItsGainLawSays) {
    // On its own the second stage solves g = (0.707 / (g L)^p)^c with
    // c = 1 - 1.1 peak, where L is the tone's loudness: at 997 Hz on both channels, its amplitude.
    const std::pair<DspStatus (*)(LvlhdObject*), int> rates[]{
        {orv_lvlhd_init48k, 48000}, {orv_lvlhd_init44k, 44100}, {orv_lvlhd_init32k, 32000}};
    for (const auto& [init, rate] : rates) {
        for (const float intensity : {0.0f, 1.0f}) {
            constexpr double kAmplitude = 0.3;
            const double p = 0.1 + 0.36 * static_cast<double>(intensity);
            const double c = 1.0 - 1.1 * kAmplitude;
            // Collecting g on one side gives g^(1 + p c) = (0.707 / L^p)^c, hence the exponent.
            // With intensity 0, p is 0.1 and c is 0.67, and the gain comes to about 0.87.
            const double gain = std::pow(0.707 / std::pow(kAmplitude, p), c / (1.0 + p * c));

            Leveller leveller(init);
            leveller->levelIntensity = intensity;
            leveller->stage1Enable = 0;
            // A tenth of 0.707, which is why the expected gain below carries the factor 0.1.
            leveller->targetLevel = 0.0707f;
            const Signal input = sine(2000 * kBlock, 997.0, rate, kAmplitude);
            EXPECT_NEAR(leveller.settledGainDb(input), toDb(0.1 * gain), 0.05) << rate << " " << intensity;
        }
    }
}

TEST(Leveller, TheFirstStageLiftsQuietSoundAsFarAsTheIntensityAllows) {
    for (const auto& [intensity, maxGain] : {std::pair{0.0f, 4.1}, std::pair{1.0f, 15.26}}) {
        Leveller lifted, flat;
        lifted->levelIntensity = flat->levelIntensity = intensity;
        flat->stage1Enable = 0;
        // The flat leveller gets the first stage's largest gain as a fixed input gain. Its second
        // stage then sees the same level, so equal results pin down the first stage alone.
        flat->inputGain = static_cast<float>(maxGain);
        const Signal input = tone(440.0, 0.01);
        EXPECT_NEAR(lifted.settledGainDb(input), flat.settledGainDb(input), 0.05) << intensity;
    }
}

TEST(Leveller, TheAdaptiveThresholdFindsDenseSoundAtALowerLevel) {
    Leveller fixed, adaptive;
    adaptive->fixedPeakThreshold = 0;
    const Signal dense = tone(5000.0, 0.1);
    // At the same tone the adaptive leveller must end up more than 6 dB below the one that keeps
    // the default threshold setting.
    EXPECT_LT(adaptive.settledGainDb(dense), fixed.settledGainDb(dense) - 6.0);
}

TEST(Leveller, SuddenPeaksStayWithinFullScaleMostlyWithoutClipping) {
    Leveller leveller;
    leveller->targetLevel = 1.0f;
    // A long quiet tone drives the gain up, so the jump to 0.7 that follows meets it at its
    // highest.
    leveller.play(centred(tone(440.0, 0.01)));
    const Signal loud = leveller.play(centred(sine(40 * kBlock, 440.0, kRate, 0.7))).left;
    EXPECT_LE(peak(loud), 1.0);
    // Samples at exactly 1.0 in magnitude are those the clamp caught: fewer than 200 of 10240 are
    // allowed, so the gain has to do most of the work.
    EXPECT_LT(std::ranges::count_if(loud, [](float x) { return std::fabs(x) == 1.0f; }), 200);

    const Signal absurd = leveller.play(centred(noise(40 * kBlock, 16.0f))).left;
    EXPECT_TRUE(allFinite(absurd));
    EXPECT_LE(peak(absurd), 1.0);
}

TEST(Leveller, SilenceStaysExactAndAnInitForgetsEverything) {
    const StereoSignal input = music(40 * kBlock);
    Leveller leveller;
    const StereoSignal first = leveller.play(input);
    const StereoSignal pause = centred(silence(400 * kBlock));
    EXPECT_EQ(leveller.play(pause), pause);
    // The pause leaves the gains where the past put them, so the same music sounds different from
    // the first time. Only the init below brings the first result back.
    EXPECT_NE(leveller.play(input), first);

    orv_lvlhd_init48k(leveller.get());
    leveller->outputGain = 0.5f;
    // Halving is exact in binary floating point, so the outputs can be compared for equality
    // despite the new gain.
    EXPECT_EQ(leveller.play(input).right, scaled(first.right, 0.5f));
}

TEST(Leveller, ReportsAFailedAllocation) {
    // Creation needs more than one allocation, so it is made to fail at the first and at the
    // second.
    for (const int blocks : {0, 1}) {
        TestHeap heap(blocks);
        LvlhdObject* object = nullptr;
        EXPECT_EQ(orv_lvlhd_create(&object, nullptr, TestHeap::allocate, &heap), kDspNoMemory);
    }
}

}  // namespace
}  // namespace orv::test
