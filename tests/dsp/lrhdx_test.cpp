/*
 * Measures the chain as a black box with tones, clicks and music, and compares the results with a
 * model built from the library's own filter designs. A wrapper creates the state, initialises it
 * for 48 kHz and applies one plain set of controls; tests then alter single fields or call the
 * setters. Playing works in place in blocks and keeps filter, gain and delay state between calls.
 */
#include "orv_lrhdx/lrhdx.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
// Speaker size 5 is the preset that the quiet-tone model designs as 200 Hz. A bass level of 0.5 is
// held in the state as 1.5, so 1.0 there stands for no bass level at all.
constexpr LrhdxControls kPlainControls{.enable = 1,
                                       .inputGain = 1.0f,
                                       .bypassGain = 1.0f,
                                       .mode = kLrhdxStereo,
                                       .speakerSize = 5,
                                       .bassLevel = 0.5f,
                                       .dynamicsLevel = 0.3f,
                                       .highPassOrder = 4};

class Chain {
public:
    explicit Chain(const LrhdxControls& controls = kPlainControls) {
        orv_lrhdx_init48k(m_chain);
        EXPECT_EQ(orv_lrhdx_setControls(m_chain, &controls), kDspOk);
    }

    LrhdxState* operator->() const { return m_chain; }
    [[nodiscard]] LrhdxState* get() const { return m_chain; }

    StereoSignal play(const StereoSignal& signal, int blockFrames = kBlock, DspStatus expected = kDspOk) {
        return inBlocks(signal, blockFrames, [&](StereoIo io, int frames) {
            // The extra byte shifts the scratch buffer off its natural alignment, so process must
            // cope with any address and may not ask for more than lrhdxScratchBytes states.
            std::vector<std::byte> scratch(lrhdxScratchBytes(frames) + 1);
            EXPECT_EQ(orv_lrhdx_process(m_chain, &io, frames, scratch.data() + 1), expected);
        });
    }

    // Plays four seconds and measures the last half second at the tone's own frequency, so
    // distortion at other frequencies doesn't count. The state is not reset first.
    double settledGainDb(double frequencyHz, double amplitude) {
        const Signal output = play(centred(sine(4 * kRate, frequencyHz, kRate, amplitude))).left;
        return toDb(amplitudeAt(Samples(output).last(kRate / 2), frequencyHz, kRate) / amplitude);
    }

private:
    TestHeap m_heap;
    // Relies on m_heap being declared above it. If creation fails the pointer remains null.
    LrhdxState* m_chain = [this] {
        LrhdxState* chain = nullptr;
        orv_lrhdx_create(&chain, TestHeap::allocate, &m_heap);
        return chain;
    }();
};

std::complex<double> response(const BiquadCoefs& c, double frequencyHz) {
    // A biquad is the quotient of two short impulse responses. Feedback coefficients are stored as
    // added, so they change sign in the denominator.
    return responseAt(Signal{c.b0, c.b1, c.b2}, frequencyHz, kRate) /
           responseAt(Signal{1.0f, -c.a1, -c.a2}, frequencyHz, kRate);
}

std::complex<double> response(const FirstOrderCoefs& c, double frequencyHz) {
    return response(BiquadCoefs{c.b0, c.b1, 0.0f, c.a1, 0.0f}, frequencyHz);
}

/// What the chain does to a quiet tone at 200 Hz size, bass level 0.5 and order 4, from filters designed
/// for that level at once and from the gains at which both stages come to rest.
double quietToneGainDb(double hz, double dynamicsLevel, double amplitude) {
    const LrhdxSizeSet set = lrhdxDesignSizeSet(200, kRate, 0.5f, 0.8f, 0.5f);
    const double bassGain = lrhdxBassGain(1.5, 200);
    const double headroom = 0.707 / 1.65 / 1.3395635;
    const double depth = 0.35 * 1.1 * 1.1407564;
    // The low-pass runs twice, and the result is subtracted from the direct sound below, with a
    // depth of about 0.44.
    const auto low = std::pow(response(set.lowpass.biquad, hz), 2) * 0.87213448 *
                     response(FirstOrderCoefs{1.0000215f, -0.7936734f, 0.85115188f}, hz);
    const auto shaped =
        headroom * (1.0 - depth - depth * low) * response(set.filterA, hz) * response(set.filterB, hz);
    const double stage1 =
        std::abs(shaped * response(set.filterC, hz)) * (1.0 + 5.0 * dynamicsLevel) / bassGain;
    // For a vanishing tone the exponent is 1 and the second stage restores the bass gain in full.
    // The louder the first stage's output, the less it restores.
    const double stage2 = std::pow(bassGain, 1.0 - 1.1 * amplitude * stage1);
    // Order 4 is the same biquad twice, and its squared magnitude, std::norm, is the gain of both.
    return toDb(stage1 * stage2 * std::norm(response(set.highpass.biquad, hz)));
}

TEST(LowraChain, QuietTonesFollowTheProductOfItsFiltersAndGains) {
    for (const int mode : {kLrhdxMono, kLrhdxStereo}) {
        for (const auto& [hz, dynamics] :
             {std::pair{60.0, 0.3f}, {160.0, 0.3f}, {400.0, 0.0f}, {3000.0, 0.3f}}) {
            Chain chain;
            chain->mode = mode;
            chain->dynamicsLevel = dynamics;
            // At 0.005 the gain stages come to rest near their quiet-signal values, which the
            // model assumes.
            EXPECT_NEAR(chain.settledGainDb(hz, 0.005),
                        quietToneGainDb(hz, static_cast<double>(dynamics), 0.005), 0.05)
                << hz << " Hz in mode " << mode;
        }
    }
}

TEST(LowraChain, WithoutBassLevelOnlyTheHighPassOfTheChosenOrderRemains) {
    const LrhdxFilterSet highpass = lrhdxDesignPresets(kRate)[5].highpass;
    for (int order = 1; order <= kLrhdxMaxHighPassOrder; ++order) {
        Chain chain;
        orv_lrhdx_setBassLevel(chain.get(), 1.0f);
        chain->highPassOrder = order;
        // An order is built from order / 2 biquads and one first-order section if it is odd: order
        // 5 takes two and one, order 4 two and none.
        const auto expected = std::pow(response(highpass.firstOrder, 60.0), order % 2) *
                              std::pow(response(highpass.biquad, 60.0), order / 2);
        EXPECT_NEAR(chain.settledGainDb(60.0, 0.05), toDb(std::abs(expected)), 0.02) << order;
    }
}

TEST(LowraChain, LoudSoundIsHeldNearFullScaleAndDenseSoundGetsNoLift) {
    Chain chain;
    chain->dynamicsLevel = 1.0f;
    // The same chain plays both signals, so the tone starts with the gains that the music left
    // behind.
    for (const StereoSignal& loud : {music(4 * kRate), centred(sine(4 * kRate, 3000.0, kRate))}) {
        const double level = peak(secondHalf(chain.play(loud).left));
        EXPECT_GT(level, 0.5);
        EXPECT_LT(level, 1.25);
    }

    // Only the higher of the two tones has enough peaks to count as dense.
    Chain sparse, dense;
    EXPECT_LT(dense.settledGainDb(9000.0, 0.8), sparse.settledGainDb(3000.0, 0.8) - 2.0);
}

// The delay has to be carried across calls, since blocks of 1 and 7 frames are shorter than the 40
// frames it spans. The click goes from frame 3 to frame 43.
TEST(LowraChain, EveryPathDelaysByFortyFramesAtAnyBlockLength) {
    const StereoSignal click = leftOnly(impulse(kBlock, 3));
    for (const int blockFrames : {1, 7, kBlock}) {
        Chain chain;
        chain->enable = 0;
        chain->bypassGain = 0.25f;
        EXPECT_EQ(chain.play(click, blockFrames), leftOnly(impulse(kBlock, 43, 0.25f)));

        for (const int mode : {kLrhdxMono, kLrhdxStereo}) {
            Chain enabled;
            enabled->mode = mode;
            const Signal step = constant(kBlock, 0.1f);
            // The step begins at frame 0, so its first audible frame is the delay itself, with
            // processing switched on in either mode.
            EXPECT_EQ(onset(enabled.play(centred(step), blockFrames).left), 40) << blockFrames;
        }
    }
}

TEST(LowraChain, StereoKeepsTheChannelsApartAndMonoLeavesTheSideAlone) {
    const Signal sound = music(40 * kBlock).left;
    const StereoSignal left = Chain().play(leftOnly(sound));
    EXPECT_EQ(peak(left.right), 0.0);
    // Swapping the channels must swap the output exactly, so neither side is treated differently.
    EXPECT_EQ(Chain().play(rightOnly(sound)).right, left.left);

    Chain mono;
    mono->mode = kLrhdxMono;
    // Antiphase channels have no middle, only side. In mono mode the side must pass with its
    // amplitude of 0.2 intact.
    const Signal side = mono.play(antiphase(sine(kRate, 2000.0, kRate, 0.2))).left;
    EXPECT_NEAR(amplitudeAt(secondHalf(side), 2000.0, kRate), 0.2, 1e-4);
}

// Silence in means zeros out from the first frame, so even the 40 frames still in the delay and
// the filter tails are dropped. Music afterwards has to come through again.
TEST(LowraChain, ASilentBlockComesOutSilentAtOnce) {
    Chain chain;
    chain.play(music(10 * kBlock));
    const StereoSignal pause = centred(silence(400 * kBlock));
    EXPECT_EQ(chain.play(pause, 300), pause);
    EXPECT_GT(rms(chain.play(music(10 * kBlock)).left), 0.05);
}

// Fields are taken in the order of the record until one is refused. Here size 12 is the bad one:
// the gains before it stay applied, while the bass level after it remains 1.5 instead of becoming
// 1.9. An enable of 2 is accepted and held as 1.
TEST(LowraChain, SetControlsStopsAtTheFirstBadValue) {
    Chain chain;
    LrhdxControls controls{2, 0.1f, 0.2f, kLrhdxMono, 12, 0.9f, 0.9f, 8};
    EXPECT_EQ(orv_lrhdx_setControls(chain.get(), &controls), kDspOutOfRange);
    EXPECT_EQ(chain->enable, 1);
    EXPECT_EQ(chain->bypassGain, 0.2f);
    EXPECT_EQ(chain->bassLevel, 1.5f);

    controls.speakerSize = 0;
    EXPECT_EQ(orv_lrhdx_setControls(chain.get(), &controls), kDspOk);
    for (const float bad : {-0.1f, 1.1f, NAN}) {
        controls.bassLevel = bad;
        EXPECT_EQ(orv_lrhdx_setControls(chain.get(), &controls), kDspOutOfRange);
    }
}

TEST(LowraChain, ReadsBackWhatItKeptOfARecord) {
    const auto wordsOf = [](const LrhdxControls& controls) {
        // Comparing the raw 32-bit words covers each field of the record bit for bit. The cast
        // compiles only while the record's size is a multiple of four bytes.
        return std::bit_cast<std::array<std::int32_t, sizeof controls / sizeof(std::int32_t)>>(controls);
    };
    const auto readBack = [](const Chain& chain) {
        LrhdxControls controls{};
        orv_lrhdx_getControls(chain.get(), &controls);
        return controls;
    };
    Chain chain;
    EXPECT_EQ(wordsOf(readBack(chain)), wordsOf(kPlainControls));

    const LrhdxControls partly{2, 0.1f, 0.2f, kLrhdxMono, 12, 0.9f, 0.9f, 8};
    EXPECT_EQ(orv_lrhdx_setControls(chain.get(), &partly), kDspOutOfRange);
    LrhdxControls kept = kPlainControls;
    // These are the fields ahead of the refused speaker size; the others keep their plain values.
    kept.inputGain = 0.1f, kept.bypassGain = 0.2f, kept.mode = kLrhdxMono;
    EXPECT_EQ(wordsOf(readBack(chain)), wordsOf(kept));
}

TEST(LowraChain, LeavesTheSoundAloneWhileItLacksCoefficients) {
    const StereoSignal input = music(kBlock);
    Chain chain;
    orv_lrhdx_setSpeakerSize(chain.get(), kLrhdxCustomSize);
    // The custom size has no coefficients until someone supplies them. Process then reports
    // kDspUnsupported and must leave the buffer, which is input and output at once, untouched.
    EXPECT_EQ(chain.play(input, kBlock, kDspUnsupported), input);
    orv_lrhdx_setDefaults(chain.get());
    EXPECT_EQ(chain.play(input, kBlock, kDspUnsupported), input);

    // A single block of memory is not enough, and a failed creation must not hand out a partly
    // built object.
    TestHeap heap(1);
    LrhdxState* halfMade = nullptr;
    EXPECT_EQ(orv_lrhdx_create(&halfMade, TestHeap::allocate, &heap), kDspNoMemory);
    EXPECT_EQ(halfMade, nullptr);
}

}  // namespace
}  // namespace orv::test
