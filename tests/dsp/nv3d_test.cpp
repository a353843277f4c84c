/*
 * Checks the adaptive stage that sits around the core. It measures the input in short frames,
 * keeps a width ratio and channel levels in the adaptation struct, and from these sets the gains
 * and delays of a network of rings and finally an output scale. Tests seed or read that struct
 * directly to look at one step at a time. The rig's run() takes the full path through
 * orv_nv3d_process, while runNetwork() calls the frame loop alone.
 */
#include "orv_nv3d/nv3d.h"

#include <cmath>
#include <utility>

#include "orv_nv3d/nv3d_adaptive.h"
#include "surround_rig.h"

namespace orv::test {
namespace {

constexpr int kSecond = 48000;

struct Nv3dRig {
    /// The adaptive stage alone, with the core bypassed.
    explicit Nv3dRig(int sampleRate = 48000) {
        init(sampleRate);
        nv3d->setSurroundActive(true);
        nv3d->inputGain = 1.0f;
        nv3d->core->enable = 0;
    }

    void init(int sampleRate) const {
        initAt(sampleRate, nv3d, {orv_nv3d_init48k, orv_nv3d_init44k, orv_nv3d_init32k});
    }

    StereoSignal run(const StereoSignal& in, int block = 256) const {
        return inBlocks(in, block, [&](StereoIo io, int frames) {
            EXPECT_EQ(orv_nv3d_process(nv3d, &io, &io, frames, Scratch(7 * frames).data()), kDspOk);
        });
    }

    /// Without the output scale, which moves from block to block.
    [[nodiscard]] StereoSignal runNetwork(const StereoSignal& in, int block = 256) const {
        // Holds two floats per frame for the largest block, and is reused from one block to the
        // next.
        Signal areas(2 * block);
        return inBlocks(
            in, block, [&](StereoIo io, int frames) { orv_nv3d_frameLoop(*nv3d, io, frames, areas.data()); });
    }

    // The order of these members matters: the heap must exist before the object is created from
    // it, and the reference to the adaptation is bound through nv3d.
    TestHeap heap;
    Nv3dObject* nv3d = heap.create(orv_nv3d_create);
    Nv3dAdaptation& adaptation = nv3d->adaptation;
};

TEST(Nv3d, NarrowInputIsOnlyDelayedByAFrameAndShelved) {
    // The analysis frame lasts about 2 ms at each rate, as in 96 / 48000, and the network delays
    // the sound by just that much.
    for (const auto& [rate, frameLength] : {std::pair{48000, 96}, {44100, 88}, {32000, 64}}) {
        const Nv3dRig rig(rate);
        const StereoSignal out = rig.runNetwork(centred(impulse(2000, 300)));
        EXPECT_EQ(out.left, out.right);
        EXPECT_EQ(onset(out.left), 300 + frameLength);
        // A narrow input must not ring: 25 samples after the onset the shelf has died away and no
        // echo from the delay line follows.
        EXPECT_LT(peak(Samples(out.left).subspan(300 + frameLength + 25)), 1e-6);
        EXPECT_NEAR(gainDbAt(out.left, 100, rate), 0.9, 0.2) << rate;
        EXPECT_NEAR(gainDbAt(out.left, 15000, rate), 3.0, 0.2) << rate;
    }
}

TEST(Nv3d, WideInputPassesAnAllPassOfTheChosenDelay) {
    for (const int delay : {32, 0, 1, kNv3dMaxDelay}) {
        const StereoSignal in = centred(impulse(8192, 300));
        const Nv3dRig rig;
        ASSERT_EQ(orv_nv3d_setDelay(rig.nv3d, delay), kDspOk);
        rig.init(48000);
        rig.adaptation.widthRatio = 2.0f;
        const Signal wide = rig.runNetwork(in).left;
        // Dividing by a narrow run on a fresh rig cancels the frame delay and the shelf, which
        // leaves the all-pass alone.
        const Signal narrow = Nv3dRig().runNetwork(in).left;
        ASSERT_TRUE(allFinite(wide));
        // For a delay of 0 only the finite output is checked.
        if (delay == 0) continue;

        // A width ratio of 2 gives 1.6^-2.4 = 0.324. With z as the response of the pure delay,
        // (tap + z) / (1 + tap * z) has magnitude 1 at each frequency, so a wide input changes in
        // phase but not in level.
        const double tap = std::pow(0.8 * 2.0, -2.4);
        for (const double hz : {100.0, 700.0, 5000.0}) {
            const auto z = responseAt(impulse(200, delay), hz, 48000);
            const auto measured = responseAt(wide, hz, 48000) / responseAt(narrow, hz, 48000);
            EXPECT_LT(std::abs(measured - (tap + z) / (1.0 + tap * z)), 0.01) << delay << ' ' << hz;
        }
    }
}

TEST(Nv3d, FeedbackStaysBelowOneAtEveryWidth) {
    const struct {
        // The gains follow 0.8 times the ratio, raised to the power 2.4 for the delayed path or
        // -2.4 for the direct one. A ratio of 0.625 gives 0.5^2.4 = 0.189. The two swap roles at
        // 1.25, and the smaller is held to 0.64 at most: 1.2 would otherwise give 0.96^2.4 =
        // 0.907. It also has a floor, 0.04 on the narrow side and 1/49 on the wide side. Feedback
        // takes the smaller gain, which keeps the loop stable.
        float widthRatio, direct, delayed, analysisLevel;
    } cases[] = {{0.0f, 1.0f, 0.04f, 1.0f},   {0.625f, 1.0f, 0.189f, 1.0f}, {1.2f, 1.0f, 0.64f, 1.136f},
                 {1.3f, 0.64f, 1.0f, 1.201f}, {2.5f, 0.189f, 1.0f, 1.899f}, {1e9f, 1.0f / 49.0f, 1.0f, 2.5f}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.widthRatio);
        const Nv3dRig rig;
        rig.adaptation.widthRatio = each.widthRatio;
        // One analysis frame of silence makes the stage derive its gains from the seeded ratio.
        rig.run(centred(silence(96)));
        EXPECT_NEAR(rig.adaptation.directGain, each.direct, 0.001);
        EXPECT_NEAR(rig.adaptation.delayedGain, each.delayed, 0.001);
        EXPECT_NEAR(rig.adaptation.feedbackGain, std::min(each.direct, each.delayed), 0.001);
        EXPECT_NEAR(rig.nv3d->core->analysisLevel, each.analysisLevel, 0.001);
    }
}

TEST(Nv3d, WidthRisesWithinASecondAndFallsSlowly) {
    for (const int rate : kSurroundRates) {
        const Nv3dRig rig(rate);
        // One second of pure difference brings the ratio up to about 8. The same time of pure sum
        // then lowers it only to about 6.4.
        rig.run(antiphase(noise(rate)));
        EXPECT_NEAR(rig.adaptation.widthRatio, 8.0, 0.2) << rate;
        rig.run(centred(noise(rate)));
        EXPECT_NEAR(rig.adaptation.widthRatio, 6.4, 0.4) << rate;
    }
}

TEST(Nv3d, OutputScaleLiftsQuietPassagesUpToItsLimit) {
    // The scale evens out levels only in part. An amplitude of 0.25 ends at 0.4 * 1.105 * 0.92 *
    // 0.25 = 0.102 and an amplitude of 1 at 0.155, so a fourfold step in becomes about 1.5 out.
    // Silence stops at 2.5 instead of growing without end.
    for (const auto& [amplitude, scale] : {std::pair{0.0f, 2.5}, {0.25f, 0.92}, {1.0f, 0.35}}) {
        const Nv3dRig rig;
        const Signal out = rig.run(centred(constant(2 * kSecond, amplitude))).left;
        EXPECT_NEAR(rig.adaptation.outputScale, scale, 0.01);
        EXPECT_NEAR(out.back(), 0.4 * 1.105 * scale * static_cast<double>(amplitude), 0.002);
    }
}

TEST(Nv3d, OneSidedInputDrivesGainsAndDelaysToTheirLimits) {
    const Nv3dRig rig;
    // Seeds the most lopsided balance there is, with a right level of exactly zero, so the
    // comparison of the two levels has to cope with a zero. One frame of 96 samples is enough to
    // reach the limits.
    rig.adaptation.leftLevel = 0.1f;
    rig.adaptation.rightLevel = 0.0f;
    rig.run(leftOnly(constant(96, 0.25f)));
    const Nv3dWork& work = *rig.nv3d->work;
    EXPECT_EQ(rig.adaptation.leftGain, 2.0f);
    EXPECT_EQ(rig.adaptation.rightGain, 0.5f);
    EXPECT_EQ(work.left.input.current, work.left.fixedRead);
    EXPECT_EQ(work.left.feedback.delay, kNv3dRingLength);
    EXPECT_EQ(work.right.input.delay, 223);
}

TEST(Nv3d, ADelayChangeIsBlendedOverTenSamplesAcrossTheRingsEnd) {
    Nv3dRing ring;
    ring.write = 3;
    // The ring holds 224 samples. Writing from slot 3 puts the ones in slots 3 to 102. A delay of
    // 200 then reads from slot 27, inside the ones, while a delay of 12 reads from slot 215,
    // inside the zeros, and wraps past the end of the ring to slot 2.
    const Signal past = joined(constant(100, 1.0f), silence(124));
    orv_nv3d_ringWrite(ring, ring.write, past.data(), kNv3dRingLength);
    ring.setDelay(200);
    ring.fadeToDelay(12);
    Signal out(12);
    // Reading 4 and then 8 samples splits the fade between two calls. The second argument says how
    // far the fade has come, so the weights go on from 0.6 without a jump.
    orv_nv3d_crossfadeRead(ring, 0, out.data(), 4);
    orv_nv3d_crossfadeRead(ring, 4, out.data() + 4, 8);
    EXPECT_LT(largestDifference(out, Signal{1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0, 0}),
              1e-6);
}

TEST(Nv3d, AnalysisFramesRunAcrossBlocks) {
    const StereoSignal in{noise(20000, 1.0f, 1), noise(20000, 0.5f, 2)};
    const StereoSignal whole = Nv3dRig().runNetwork(in, 20000);
    // A block of 95 is one sample short of an analysis frame, so the frame boundary falls at a
    // different place in each block.
    for (const int block : {1, 7, 95, 256}) EXPECT_TRUE(Nv3dRig().runNetwork(in, block) == whole) << block;
}

TEST(Nv3d, SurroundBoostFavoursTheSidesAndTheBodyOfTheCentre) {
    for (const int rate : kSurroundRates) {
        const auto boostDb = [&](const StereoSignal& in, double hz) {
            // So quiet that the analysis takes it for silence either way.
            const StereoSignal quiet{scaled(in.left, 1e-6f), scaled(in.right, 1e-6f)};
            // Two runs that differ only in the boost are subtracted, so the shelf and the output
            // scale cancel out.
            const Nv3dRig boosted(rate);
            boosted.nv3d->surroundBoost = 1;
            return gainDbAt(boosted.run(quiet).left, hz, rate) -
                   gainDbAt(Nv3dRig(rate).run(quiet).left, hz, rate);
        };
        const Signal click = impulse(8192, 300);
        // The boost raises the sides by 1.6 dB and lowers the centre by 1.9 dB. Its body filter
        // then gives back 5 dB at 200 Hz and 2 dB at 700 Hz, so the centre ends about 3 dB up at
        // 200 Hz and level at 700 Hz.
        EXPECT_NEAR(boostDb(antiphase(click), 1000), toDb(0.48 / 0.4), 0.01);
        EXPECT_NEAR(boostDb(centred(click), 10000), toDb(0.32 / 0.4), 0.05);
        EXPECT_NEAR(boostDb(centred(click), 200), toDb(0.32 / 0.4) + 5.0, 0.2);
        EXPECT_NEAR(boostDb(centred(click), 700), toDb(0.32 / 0.4) + 2.0, 0.2);
    }
}

TEST(Nv3d, StaysFiniteAndInsideItsRingsUnderAbuseAtAnyDelay) {
    for (const int delay : {0, 1, 32, kNv3dMaxDelay}) {
        // A right level of zero or nearly zero makes a ratio against the left level extreme, which
        // pushes the derived delays to the ends of the rings.
        for (const float otherLevel : {0.0f, 1e-12f, 1.0f}) {
            const Nv3dRig rig;
            rig.nv3d->core->enable = 1;
            orv_nv3d_setDelay(rig.nv3d, delay);
            rig.adaptation.rightLevel = otherLevel;
            const StereoSignal out = rig.run(abuse(3000), 100);
            EXPECT_TRUE(allFinite(out.left) && allFinite(out.right)) << delay << ' ' << otherLevel;
        }
    }
}

TEST(Nv3d, OnlyNv3dModeWithTheAnalysisFlagAdapts) {
    const StereoSignal in = music(500);
    const Nv3dRig rig;
    for (const std::int32_t mode : std::array<int, 3>{kNv3dModeStereo3d, kNv3dModeAmbiraHd, 3}) {
        // Mode 3 is refused, so the last pass runs in the mode set before it and must still leave
        // the sound alone.
        EXPECT_EQ(orv_nv3d_setMode(rig.nv3d, mode), mode == 3 ? kDspOutOfRange : kDspOk);
        EXPECT_TRUE(rig.run(in) == in) << mode;
    }
    orv_nv3d_setMode(rig.nv3d, kNv3dModeNv3d);
    rig.nv3d->setSurroundActive(false);
    EXPECT_TRUE(rig.run(in) == in);
    rig.nv3d->enable = 0;
    // Switched off as a whole, the stage is not a plain copy but applies a fixed gain of 0.707.
    EXPECT_EQ(rig.run(in).left, scaled(in.left, 0.707f));
}

TEST(Nv3d, EachModeRestoresItsOwnSoundWhateverRanBefore) {
    const auto soundOf = [](std::int32_t mode, std::int32_t before) {
        const Nv3dRig rig;
        orv_nv3d_setMode(rig.nv3d, before);
        rig.run(antiphase(noise(kSecond / 4)));
        // The init and the emptied adaptation remove the history of the earlier run, so a
        // difference that remains must come from settings the earlier mode left behind.
        rig.init(48000);
        rig.adaptation = {};
        rig.nv3d->core->enable = 1;
        orv_nv3d_setMode(rig.nv3d, mode);
        return rig.run(music(1000));
    };
    for (const std::int32_t mode : {kNv3dModeNv3d, kNv3dModeStereo3d, kNv3dModeAmbiraHd}) {
        // Each mode is entered from both of the others. The second check makes sure that the modes
        // really sound different, without which the first would prove little.
        EXPECT_TRUE(soundOf(mode, (mode + 1) % 3) == soundOf(mode, (mode + 2) % 3)) << mode;
        EXPECT_FALSE(soundOf(mode, mode) == soundOf((mode + 1) % 3, mode)) << mode;
    }
}

TEST(Nv3d, SettersReachTheirFieldsAndStoreNothingThatTheyRefuse) {
    const Nv3dRig rig;
    Nv3dCore& core = *rig.nv3d->core;
    for (const auto& [setter, field] : {std::pair{&orv_nv3d_setSheenLevel, &core.sheenRight->level},
                                        {orv_nv3d_setApexLevel, &core.apexLeft->level},
                                        {orv_nv3d_setLrhdMix, &core.lrhd->mix},
                                        {orv_nv3d_setLrhdLevel, &core.lrhd->level},
                                        {orv_nv3d_setLrhdBassClarity, &core.lrhd->clarity}}) {
        EXPECT_EQ(setter(rig.nv3d, 0.75f), kDspOk);
        EXPECT_EQ(setter(rig.nv3d, 1.5f), kDspOutOfRange);
        // The refused 1.5 is neither stored nor clamped to 1.
        EXPECT_EQ(*field, 0.75f);
    }
    EXPECT_EQ(orv_nv3d_setLrhdMode(rig.nv3d, kLrhdMono), kDspOk);
    EXPECT_EQ(orv_nv3d_setLrhdSpeakerSizes(rig.nv3d, 3, 5), kDspOk);
    for (const int delay : {-1, kNv3dMaxDelay + 1}) {
        EXPECT_EQ(orv_nv3d_setDelay(rig.nv3d, delay), kDspOutOfRange);
    }
    // The delay still reads 32, the value it had before both refused calls.
    EXPECT_EQ((std::array{core.lrhd->stereo, core.lrhd->audioSize, core.lrhd->analysisSize, rig.nv3d->delay}),
              (std::array{0, 3, 5, 32}));
}

TEST(Nv3d, IsCreatedSoundlyAndLeavesTheSoundAloneWithoutARate) {
    expectSoundCreation(orv_nv3d_create);
    TestHeap heap;
    Nv3dObject* nv3d = heap.create(orv_nv3d_create);
    StereoSignal in = music(8);
    StereoSignal out = centred(silence(8));
    const StereoIo source = ioOf(in), target = ioOf(out);
    // Without an init there is no sample rate, so the call has to return before it uses the null
    // scratch. It still copies input to output, and the in-place core call must then leave that
    // copy as it is.
    EXPECT_EQ(orv_nv3d_process(nv3d, &source, &target, 8, nullptr), kDspUnsupported);
    EXPECT_EQ(orv_nv3d_processCore(nv3d->core, &target, &target, 8, nullptr), kDspUnsupported);
    EXPECT_TRUE(out == in);
}

}  // namespace
}  // namespace orv::test
