/*
 * Checks the bass enhancer against a transfer function computed independently, against its
 * compression laws and against its own output under other settings. A small wrapper creates and
 * tunes the object, plays stereo signals through it in place and collects the separate bass output
 * alongside. Filter and gain state carries over from one play to the next, so tests that compare
 * two enhancers give both the same history or use new ones.
 */
#include "orv_lrhd/lrhd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "orv_common/kernels.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

using Complex = std::complex<double>;

constexpr int kRate = 48000;

class Enhancer {
public:
    // A null init leaves the object without coefficients; some tests need that, either to tune it
    // later or to see what an untuned one does.
    explicit Enhancer(DspStatus (*init)(LrhdObject*) = orv_lrhd_init48k) {
        m_bass->inputGain = 1.0f;
        m_bass->splitAnalysis = 1;
        m_bass->setSizes(kLrhdSize100Hz, kLrhdSize60Hz);
        if (init) init(m_bass);
    }

    LrhdObject* operator->() { return m_bass; }
    LrhdObject* get() { return m_bass; }

    /// Also collects the separate output.
    StereoSignal play(const StereoSignal& input, int blockFrames = 256) {
        // Scratch starts as NaN, so reading a value that the call has not written first shows up
        // in the output.
        Signal scratch = constant(kLrhdScratchFloatsPerFrame * blockFrames, NAN);
        // The copy gives `separate` the right length. Its contents are overwritten block by block,
        // and any frame that is missed would still show the input.
        separate = input;
        StereoIo collected = ioOf(separate);
        return inBlocks(input, blockFrames, [&](StereoIo io, int frames) {
            orv_lrhd_process(m_bass, &io, frames, scratch.data());
            // The separate bass is fetched through the scratch buffer of the same call, so it must
            // be copied before the next block reuses that buffer.
            copyStereo(m_bass->separateBass(scratch.data(), frames), collected, frames);
            collected = collected.advanced(frames);
        });
    }

    StereoSignal separate;

private:
    TestHeap m_heap;
    // Declared after the heap because members are initialised in that order and creation allocates
    // from it.
    LrhdObject* m_bass = m_heap.create(orv_lrhd_create);
};

/// The settled level of the resonance for a tone at the speaker's limit: all that the gain adds.
double resonanceDb(Enhancer& bass, double amplitude) {
    const StereoSignal tone = centred(sine(kRate, 100.0, kRate, amplitude));
    Enhancer gainless;
    gainless->setLevel(0.0f);
    return toDb(largestDifference(secondHalf(bass.play(tone).left), secondHalf(gainless.play(tone).left)));
}

/// What the enhancer does to one channel while its gain stands still.
Complex linearResponse(const LrhdCustomCoefs& filters, double gain, double mix, double clarityMix,
                       Complex z) {
    const auto biquad = [&](float b0, float b1, float b2, float a1, float a2) {
        const auto term = [&](float coef, int delay) {
            return static_cast<double>(coef) / std::pow(z, delay);
        };
        // Feedback coefficients are stored with the sign with which they are added, hence the
        // minus signs in the denominator.
        return (term(b0, 0) + term(b1, 1) + term(b2, 2)) / (1.0 - term(a1, 1) - term(a2, 2));
    };
    const auto resonator = [&](LrhdResonatorCoefs c) { return biquad(c.b, 0, -c.b, c.a1, c.a2); };
    const auto& [low, first, second] = filters.audio;
    const auto& c = filters.clarityAllPass;
    const Complex lowPass = biquad(low.c0, low.c0, 0, low.c1, 0);
    // The mix blends the all-pass with the direct signal. At 0.2 it is 0.3 times the all-pass plus
    // 0.7; at 0.5 the all-pass drops out and the factor is 1.
    const Complex clarity = biquad(c[0], c[1], c[2], c[3], c[4]) * (0.5 - clarityMix) + 0.5 + clarityMix;
    const Complex resonance = (resonator(first) + resonator(second)) * clarity;
    return 1.0 - 2.0 * lowPass + 2.0 * lowPass * lowPass * (gain * resonance + 0.5) * mix;
}

TEST(Lrhd, QuietSoundGetsTheResponseOfItsSizeAtTheGainCeiling) {
    const struct {
        DspStatus (*init)(LrhdObject*);
        int rate;
        LrhdSize size;
        double sizeHz;
        float clarity;
        double clarityMix;
    } cases[] = {
        {orv_lrhd_init48k, 48000, kLrhdSize100Hz, 100, 0.5f, 0.2},
        {orv_lrhd_init44k, 44100, kLrhdSize400Hz, 400, 1.0f, 0.1},
        {orv_lrhd_init32k, 32000, kLrhdSize40Hz, 40, 0.0f, 0.5},
        {orv_lrhd_init48k, 48000, kLrhdSizeCustom, 180, 0.5f, 0.2},
    };
    for (const auto& each : cases) {
        // Expected values come from the custom-size design, which the built-in sizes must match as
        // well. Only in the custom case are these filters also given to the enhancer, after its
        // init.
        LrhdCustomCoefs filters{};
        orv_design_lrhdCustomSize(each.rate, &filters, each.sizeHz, each.sizeHz);
        Enhancer bass(nullptr);
        bass->levelIndependent = 0;
        bass->setLevel(0.125f);
        bass->setMix(0.4f);
        bass->setClarity(each.clarity);
        bass->setSizes(each.size, kLrhdSize200Hz);
        each.init(bass.get());
        if (each.size == kLrhdSizeCustom) bass->custom = filters;

        // Silence lets the gain climb to its ceiling of 4, and the impulse of 0.01 is too faint to
        // pull it down, so the enhancer behaves as a linear filter.
        bass.play(centred(silence(1000)));
        const StereoSignal output = bass.play(leftOnly(impulse(each.rate / 2, 0, 0.01f)));
        EXPECT_EQ(peak(output.right), 0.0);
        for (const double hz : {each.sizeHz / 2, each.sizeHz, each.sizeHz * 3, 5000.0}) {
            const Complex z = std::polar(1.0, 2.0 * std::numbers::pi * hz / each.rate);
            const Complex expected = linearResponse(filters, 4.0, 0.4, each.clarityMix, z);
            // The output is the impulse response scaled by 0.01; the factor 100 undoes that.
            EXPECT_LT(std::abs(100.0 * responseAt(output.left, hz, each.rate) - expected), 0.01)
                << each.sizeHz << " at " << hz;
        }
    }
}

// Each coefficient is exp(-1 / (time * rate)). At 48 kHz, 0.2 ms are 9.6 frames and exp(-1 / 9.6)
// is about 0.90108; 60 ms are 2880 frames and give about 0.99965.
TEST(Lrhd, TheEnvelopeRisesWithinAFifthOfAMillisecondAndFallsOverSixty) {
    const struct {
        DspStatus (*init)(LrhdObject*);
        float attack, release;
    } rates[] = {
        {orv_lrhd_init48k, 0.90107512f, 0.99965286f},
        {orv_lrhd_init44k, 0.89281249f, 0.99962217f},
        {orv_lrhd_init32k, 0.85534531f, 0.99947929f},
    };
    for (const auto& [init, attack, release] : rates) {
        Enhancer bass(init);
        EXPECT_EQ(bass->attack, attack);
        EXPECT_EQ(bass->release, release);
    }
}

TEST(Lrhd, TheSimpleLawCompressesThreeToOneAndTheOtherIgnoresTheVolume) {
    const auto levelDb = [](int levelIndependent, double amplitude, float detectScale = 1.0f) {
        Enhancer bass;
        bass->levelIndependent = levelIndependent;
        bass->detectScale = detectScale;
        return resonanceDb(bass, amplitude);
    };
    // Four times the amplitude is 12 dB more, of which the simple law lets 4 dB through, since the
    // gain falls by 8 dB.
    EXPECT_NEAR(levelDb(0, 0.4) - levelDb(0, 0.1), toDb(4.0) / 3, 0.1);
    // Scaling only what the detector hears lowers the gain by those 8 dB while the input stays as
    // it was.
    EXPECT_NEAR(levelDb(0, 0.1) - levelDb(0, 0.1, 4.0f), toDb(4.0) * 2 / 3, 0.1);
    // Under the other law the resonance follows the input one to one, so the full 12 dB remain.
    EXPECT_NEAR(levelDb(1, 0.1) - levelDb(1, 0.025), toDb(4.0), 0.1);
}

TEST(Lrhd, TheLevelIndependentLawForgetsALoudPassageNoteByNote) {
    const auto notes = [](double amplitude, int count) {
        Signal signal;
        for (int k = 0; k < count; ++k) {
            signal = joined(joined(signal, sine(kRate / 10, 100.0, kRate, amplitude)), silence(kRate / 10));
        }
        return centred(signal);
    };
    const auto loudness = [&](Enhancer& bass) {
        // Of the two notes played, the second half holds just the last. Measuring also moves the
        // state on, for both enhancers alike.
        return toDb(peak(secondHalf(bass.play(notes(0.04, 2)).left)));
    };
    Enhancer fresh, afterLoud;
    afterLoud.play(notes(0.3, 1));
    // Right after the loud note the quiet ones still come out more than 3 dB louder than on a
    // fresh enhancer. Twenty quiet notes on both wipe out that difference.
    EXPECT_GT(loudness(afterLoud), loudness(fresh) + 3.0);
    fresh.play(notes(0.04, 20));
    afterLoud.play(notes(0.04, 20));
    EXPECT_NEAR(loudness(afterLoud), loudness(fresh), 0.1);
}

// Without the split the analysis follows the audio size, so a 400 Hz analysis size must give
// exactly what a split analysis at 100 Hz gives.
TEST(Lrhd, TheAnalysisSizeSteersTheGainOnlyWhileAnalysisIsSplit) {
    const auto output = [](int split, LrhdSize analysisSize) {
        Enhancer bass;
        bass->splitAnalysis = split;
        bass->setSizes(kLrhdSize100Hz, analysisSize);
        return bass.play(music(6000));
    };
    EXPECT_EQ(output(0, kLrhdSize400Hz), output(1, kLrhdSize100Hz));
    EXPECT_NE(output(1, kLrhdSize400Hz), output(1, kLrhdSize100Hz));
}

TEST(Lrhd, MonoEnhancesTheSumAndLeavesTheDifference) {
    const Signal signal = music(6000).left;
    Enhancer mono, stereo;
    mono->setMode(kLrhdMono);
    // Opposite channels sum to zero, so the mono path has nothing to enhance and must return the
    // input bit for bit.
    EXPECT_EQ(mono.play(antiphase(signal)), antiphase(signal));
    const StereoSignal output = mono.play(centred(signal));
    EXPECT_EQ(output.left, output.right);

    // To the mono path the antiphase signal was silence, so the stereo enhancer gets equally long
    // silence to reach the same state. Agreement is in dB because the two paths may round
    // differently.
    stereo.play(centred(silence(6000)));
    EXPECT_GT(agreementDb(output.left, stereo.play(centred(signal)).left), 120.0);
}

TEST(Lrhd, TheSeparateOutputIsWhatWouldHaveBeenAdded) {
    for (const LrhdMode mode : {kLrhdMono, kLrhdStereo}) {
        Enhancer adding, keeping;
        adding->setMode(mode);
        keeping->setMode(mode);
        keeping->separateOutput = 1;
        const StereoSignal expected = adding.play(music(6000));
        StereoSignal sum = keeping.play(music(6000));
        // Adds the separate bass onto the output that was kept free of it.
        addStereo(ioOf(keeping.separate), ioOf(sum), sum.frames());
        EXPECT_GT(agreementDb(sum.left, expected.left), 120.0);
        EXPECT_GT(agreementDb(sum.right, expected.right), 120.0);
    }
}

TEST(Lrhd, OnlyAResetClearsTheStateAndBlockSizeDoesNotMatter) {
    const StereoSignal input = music(9000);
    Enhancer steady, other;
    const StereoSignal first = steady.play(input);
    EXPECT_EQ(other.play(input, 7), first);
    // Both enhancers have heard the input once by now. Another init on one of them must not
    // disturb its state, so their second passes still agree; only the reset leads back to the
    // first result.
    orv_lrhd_init48k(other.get());
    EXPECT_EQ(other.play(input, 1), steady.play(input));
    orv_lrhd_reset(other.get());
    EXPECT_EQ(other.play(input), first);
}

TEST(Lrhd, StaysBoundedUnderGrossOverloadAndRecovers) {
    for (const int levelIndependent : {0, 1}) {
        Enhancer bass;
        bass->levelIndependent = levelIndependent;
        bass->detectScale = 8.0f;
        bass->setLevel(1.0f);
        const double before = resonanceDb(bass, 0.5);

        const StereoSignal output = bass.play(centred(sine(kRate / 4, 100.0, kRate, 32.0)));
        EXPECT_TRUE(allFinite(output.left));
        EXPECT_LT(peak(output.left), 500.0);

        // The level-independent law remembers the peak, beside which the tone now counts as quiet.
        const double after = resonanceDb(bass, 0.5);
        EXPECT_GT(after, before - 0.1);
        // The remembered peak may lift the tone by up to 32 times, about 30 dB. The simple law has
        // no such memory and must return to within 0.1 dB.
        EXPECT_LT(after, before + (levelIndependent ? toDb(32.0) : 0.1));
    }
}

TEST(Lrhd, AddsNothingWhileDisabledUntunedOrOnAnUnwrittenCustomSize) {
    const StereoSignal input = music(600);
    Enhancer disabled, untuned(nullptr), blank;
    disabled->enable = 0;
    blank->setSizes(kLrhdSizeCustom, kLrhdSizeCustom);
    EXPECT_EQ(disabled.play(input).right, scaled(input.right, disabled->bypassGain));
    EXPECT_EQ(untuned.play(input), input);
    EXPECT_EQ(blank.play(input), input);
    for (const Enhancer* each : {&disabled, &untuned, &blank}) {
        // play() filled `separate` with the input beforehand, so zeros prove that silence was
        // really written even when nothing is enhanced.
        EXPECT_EQ(each->separate, centred(silence(600)));
    }
}

TEST(Lrhd, RefusedValuesLeaveTheSoundAsItWas) {
    Enhancer bass, untouched;
    // NaN fails both halves of an ordinary range comparison, so it is tried along with values on
    // either side of the range.
    for (const float value : {-0.1f, 1.1f, NAN}) {
        EXPECT_EQ(bass->setLevel(value), kDspOutOfRange);
        EXPECT_EQ(bass->setMix(value), kDspOutOfRange);
        EXPECT_EQ(bass->setClarity(value), kDspOutOfRange);
    }
    EXPECT_EQ(bass->setMode(2), kDspOutOfRange);
    EXPECT_EQ(bass->setSizes(-1, kLrhdSize40Hz), kDspOutOfRange);
    // The first size is valid and the second is not: the pair must be refused as a whole, or the
    // sound compared below would change.
    EXPECT_EQ(bass->setSizes(kLrhdSize400Hz, 10), kDspOutOfRange);
    // Running init again would let a refused value that had been stored after all take effect, so
    // the comparison can catch it.
    orv_lrhd_init48k(bass.get());
    EXPECT_EQ(bass.play(music(3000)), untouched.play(music(3000)));
}

}  // namespace
}  // namespace orv::test
