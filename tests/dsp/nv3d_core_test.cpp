/*
 * Checks the core by comparing its output with results worked out independently: analogue filter
 * formulas, plain gains, or the same stages called by hand. CoreRig owns the heap and the core and
 * starts with the bass stage and the sheen off, so a test switches on what it wants to see. Filter
 * state stays in the core between runs, so tests that compare renders build a fresh rig for each.
 */
#include "orv_nv3d/nv3d_core.h"

#include <cmath>
#include <numbers>

#include "surround_rig.h"

namespace orv::test {
namespace {

using Complex = std::complex<double>;

// Length of the impulse responses that are measured, about 171 ms at 48 kHz. The filter tails have
// to fade within it, or the response read from the cut signal would be wrong at low frequencies.
constexpr int kFrames = 8192;

struct CoreRig {
    /// Only the virtualiser is switched on.
    explicit CoreRig(int sampleRate = 48000) {
        initAt(sampleRate, core, {orv_nv3d_initCore48k, orv_nv3d_initCore44k, orv_nv3d_initCore32k});
        core->inputGain = 1.0f;
        core->lrhd->enable = 0;
        core->setSheenEnable(0);
    }

    // Works in place, with the same buffers as input and output, and gives each call 7 scratch
    // floats per frame.
    [[nodiscard]] StereoSignal run(const StereoSignal& in, int block = 256) const {
        return inBlocks(in, block, [&](StereoIo io, int frames) {
            EXPECT_EQ(orv_nv3d_processCore(core, &io, &io, frames, Scratch(7 * frames).data()), kDspOk);
        });
    }

    TestHeap heap;
    Nv3dCore* core = heap.create(orv_nv3d_createCore);
};

/// The analogue prototypes of the first-order filters, at one frequency.
struct Prototypes {
    double hz;
    int sampleRate;

    // Maps a frequency to the analogue axis as the bilinear transform does, through tan(pi f /
    // rate), and divides by the cutoff mapped the same way. At the cutoff itself the result is
    // exactly i, so the low pass is 1 / (1 + i), or -3.01 dB, at each sample rate.
    [[nodiscard]] Complex s(double cutoffHz) const {
        const auto warp = [&](double f) { return std::tan(std::numbers::pi * f / sampleRate); };
        return {0.0, warp(hz) / warp(cutoffHz)};
    }
    [[nodiscard]] Complex lowPass(double cutoffHz) const { return 1.0 / (1.0 + s(cutoffHz)); }
    [[nodiscard]] Complex highPass(double cutoffHz) const { return 1.0 - lowPass(cutoffHz); }
};

TEST(Nv3dCore, VirtualiserAgreesWithItsAnaloguePrototype) {
    // The direct path gets weaker as the surround level rises: 0.125 / 0.5 gives 0.25 here.
    constexpr double kAnalysis = 1.5, kSurround = 0.5, kDirect = 0.125 / kSurround;
    for (const int rate : kSurroundRates) {
        const CoreRig rig(rate);
        rig.core->analysisLevel = static_cast<float>(kAnalysis);
        rig.core->surroundLevel = static_cast<float>(kSurround);
        const StereoSignal out = rig.run(leftOnly(impulse(kFrames)));
        for (const double hz : {40.0, 200.0, 1000.0, 5000.0, 12000.0}) {
            const Prototypes p{hz, rate};
            // An impulse on the left alone is half sum and half difference. The centre path
            // follows the sum and reaches both outputs alike; the side path follows the difference
            // and enters the right output with its sign turned. Towards 0 Hz the high passes
            // vanish, leaving centre = 0.355, rear = 0.241 and side = (0.25 + 0.362) * 1.6 =
            // 0.979, so the left tends to 1.584 and the right to -0.624.
            const Complex centre = 0.355 * (1.0 + 0.5 * 2.0 * p.highPass(724));
            const Complex front = 0.63 * p.highPass(48) * (0.5 + 1.41 * p.lowPass(199) + p.highPass(6750));
            const Complex rear =
                2.0 * 0.355 * (0.34 * p.lowPass(952) + 0.665 * p.highPass(13000) * p.lowPass(8800));
            const Complex side = front * kAnalysis * kSurround + (0.25 + rear * kAnalysis) * 1.6;
            EXPECT_LT(std::abs(responseAt(out.left, hz, rate) - (kDirect + centre + side)), 0.025)
                << rate << ' ' << hz;
            EXPECT_LT(std::abs(responseAt(out.right, hz, rate) - (centre - side)), 0.025)
                << rate << ' ' << hz;
        }
    }
}

TEST(Nv3dCore, CentredSoundTakesOnlyTheDirectAndCentrePaths) {
    const CoreRig rig;
    rig.core->voiceLift->enable = 0;
    rig.core->surroundLevel = 0.0f;
    const Signal source = noise(300);
    // With no surround the direct path has a gain of 1, and both inputs feed the centre at 0.355
    // each, which makes 1.71. The comparison is in dB because the two sides round differently.
    EXPECT_GT(agreementDb(rig.run(centred(source)).right, scaled(source, 1.0f + 2.0f * 0.355f)), 130.0);
    // A state still at zero shows that the disabled filter was not even run.
    EXPECT_EQ(rig.core->voiceLift->state, 0.0f);
}

TEST(Nv3dCore, SpaceHighPassCutsTheSideAtEachPresetAndLeavesTheMid) {
    for (const int rate : kSurroundRates) {
        const CoreRig rig(rate);
        rig.core->virtualiserFlag = 0;
        rig.core->spaceHpf->enable = 1;
        for (int preset = 0; preset < kSpaceHpfCustom; ++preset) {
            ASSERT_EQ(orv_nv3d_selectSpaceHpf(rig.core->spaceHpf, preset), kDspOk);
            const Signal side = rig.run(antiphase(impulse(kFrames))).right;
            // The two figures fix a second-order Butterworth slope: -3.01 dB at the cutoff and,
            // two octaves below it, 1 / sqrt(1 + 4^4), which is -24.1 dB.
            EXPECT_NEAR(gainDbAt(side, kSpaceHpfCutoffsHz[preset], rate), -3.01, 0.02)
                << rate << ' ' << preset;
            EXPECT_NEAR(gainDbAt(side, kSpaceHpfCutoffsHz[preset] / 4.0, rate), -24.1, 0.1);
        }
        EXPECT_TRUE(rig.run(centred(noise(300))) == centred(noise(300)));
    }
}

TEST(Nv3dCore, CustomSpaceHighPassIsReadInPlaceAndOutlastsRefusalsAndInits) {
    const CoreRig rig;
    SpaceHpfObject* hpf = rig.core->spaceHpf;
    rig.core->virtualiserFlag = 0;
    hpf->enable = 1;
    const StereoSignal in = antiphase(noise(100));
    ASSERT_EQ(orv_nv3d_selectSpaceHpf(hpf, kSpaceHpfCustom), kDspOk);
    // Until coefficients are written, the custom setting passes the signal through bit for bit.
    EXPECT_TRUE(rig.run(in) == in);

    EXPECT_EQ(orv_nv3d_selectSpaceHpf(hpf, kSpaceHpfCustom + 1), kDspOutOfRange);
    EXPECT_EQ(orv_nv3d_selectSpaceHpf(hpf, -1), kDspOutOfRange);
    orv_nv3d_initCore32k(rig.core);
    // The custom choice has outlived two refused selections and an init, so writing the
    // coefficients is enough and no further select call is made. This set delays by one sample,
    // and its last value halves the result.
    hpf->custom = {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f};
    EXPECT_EQ(rig.run(in).left, scaled(delayed(in.left, 1), 0.5f));
    hpf->cascade->enable = 0;
    EXPECT_TRUE(rig.run(in) == in);
}

TEST(Nv3dCore, SheenAndApexWorkInParallel) {
    const CoreRig rig;
    rig.core->virtualiserFlag = 0;
    rig.core->setSheenEnable(1);
    rig.core->setApexEnable(1);
    const StereoSignal out = rig.run(centred(impulse(kFrames)));
    EXPECT_EQ(out.left, out.right);
    // At half the sample rate both treble paths are fully open, so their shares add to the dry
    // signal: 1 + 2.4 + 0.8 = 4.2. In series they would multiply to 3.4 * 1.8 = 6.12. At 0 Hz only
    // the dry signal is left.
    EXPECT_NEAR(std::abs(responseAt(out.left, 24000, 48000)), 1.0 + 4.0 * 0.6 + 2.0 * 0.4, 0.01);
    EXPECT_NEAR(std::abs(responseAt(out.left, 0, 48000)), 1.0, 0.01);
}

TEST(Nv3dCore, Stereo3dPathLeadsTheBassAroundTheWidening) {
    const StereoSignal in = music(2000);
    for (const std::int32_t bassMode : {kLrhdMono, kLrhdStereo}) {
        for (const std::int32_t mode : {kOrv3dStereo, kOrv3dSingleSpeaker}) {
            // Two rigs, since each bass and widening stage keeps its own state: one runs the whole
            // path, the other lends its stages to be called one by one.
            const CoreRig whole, parts;
            for (Nv3dCore* core : {whole.core, parts.core}) {
                core->inputMode = kNv3dInputStereo3d;
                core->lrhd->enable = 1;
                core->lrhd->stereo = bassMode;
                core->orv3d->mode = mode;
            }
            // Makes the bass stage hand over its bass separately, so that it can skip the widening
            // and be added afterwards.
            parts.core->lrhd->separateOutput = 1;
            // In single speaker mode the widened signal is subtracted from the bass rather than
            // added.
            const float polarity = mode == kOrv3dSingleSpeaker ? -1.0f : 1.0f;
            const StereoSignal expected = inBlocks(in, 256, [&](StereoIo io, int frames) {
                Scratch scratch(kLrhdScratchFloatsPerFrame * frames);
                orv_lrhd_process(parts.core->lrhd, &io, frames, scratch.data());
                // The widening gets a scratch of its own because the first one still holds the
                // bass, which separateBass() reads afterwards.
                orv_orv3d_process(parts.core->orv3d, &io, &io, frames, Scratch(4 * frames).data());
                const StereoIo bass = parts.core->lrhd->separateBass(scratch.data(), frames);
                for (int i = 0; i < frames; ++i) {
                    io.left[i] = bass.left[i] + polarity * io.left[i];
                    io.right[i] = bass.right[i] + polarity * io.right[i];
                }
            });
            EXPECT_TRUE(whole.run(in) == expected) << "bass mode " << bassMode << ", mode " << mode;
        }
    }
}

TEST(Nv3dCore, AnyBlockSplitGivesTheSameSamples) {
    // Each render starts from a fresh rig. The two channels use different seeds so that both their
    // sum and their difference carry signal.
    const auto render = [](int block) {
        const CoreRig rig;
        rig.core->spaceHpf->enable = 1;
        rig.core->setSheenEnable(1);
        rig.core->setApexEnable(1);
        return rig.run({noise(500, 1.0f, 1), noise(500, 1.0f, 2)}, block);
    };
    // One block of 500 frames is the reference. The sizes 3, 7 and 64 do not divide 500, so those
    // runs also end on a shorter block.
    for (const int block : {1, 2, 3, 7, 64}) EXPECT_TRUE(render(block) == render(500)) << block;
}

}  // namespace
}  // namespace orv::test
