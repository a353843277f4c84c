/*
 * Checks the processor that spreads a stereo signal over virtual speakers, mixes these into two
 * ear signals and writes them back in place. The rig switches off the steering decoder and the
 * bass enhancer, leaving a fixed linear matrix that an impulse describes completely. Single
 * features are then measured as the difference from such a plain rig. The steering depends on its
 * input, so it is tested by comparing whole runs instead.
 */
#include "orv_nvhp/nvhp.h"

#include <cmath>
#include <utility>

#include "surround_rig.h"

namespace orv::test {
namespace {

constexpr int kFrames = 8192;

struct NvhpRig {
    /// The passive matrix without the bass enhancer: linear, and so known by its impulse response.
    explicit NvhpRig(int sampleRate = 48000) {
        init(sampleRate);
        nvhp->inputGain = 1.0f;
        nvhp->decoderEnable = 0;
        nvhp->lrhd->enable = 0;
    }

    void init(int sampleRate) const {
        initAt(sampleRate, nvhp, {orv_nvhp_init48k, orv_nvhp_init44k, orv_nvhp_init32k});
    }

    [[nodiscard]] StereoSignal run(const StereoSignal& in, int block = 256) const {
        return inBlocks(in, block, [&](StereoIo io, int frames) {
            Scratch scratch(kNvhpScratchFloatsPerFrame * frames);
            EXPECT_EQ(orv_nvhp_process(nvhp, &io, frames, scratch.data()), kDspOk);
        });
    }

    TestHeap heap;
    NvhpObject* nvhp = heap.create(orv_nvhp_create);
};

TEST(Nvhp, PassiveMatrixSendsTheSumToTheCentreAndTheDifferenceBehind) {
    // At 0 Hz an ear takes 0.63 of its front channel, 0.79 of its surround and half of the far ones.
    for (const int rate : kSurroundRates) {
        SCOPED_TRACE(rate);
        const StereoSignal sum = NvhpRig(rate).run(centred(impulse(kFrames)));
        EXPECT_EQ(sum.left, sum.right);
        // The near front gives 0.63 * 0.5, the centre 0.63 * 0.71 and the far front 0.5 * 0.5,
        // together 1.012. At 0 Hz the low-frequency channel adds 0.71 * 0.71 = 0.504.
        const double withoutLowFrequency = 0.63 * (0.5 + 0.71) + 0.25;
        EXPECT_NEAR(responseAt(sum.left, 0, rate).real(), withoutLowFrequency + 0.71 * 0.71, 0.005);
        // Only the real part is compared, and at 80 Hz the low-frequency channel no longer adds to
        // it.
        EXPECT_NEAR(responseAt(sum.left, 80, rate).real(), withoutLowFrequency, 0.02);

        const StereoSignal difference = NvhpRig(rate).run(antiphase(impulse(kFrames)));
        EXPECT_EQ(difference.left, scaled(difference.right, -1.0f));
        // For a difference signal the far channels arrive with opposite sign and so subtract:
        // 0.065 from the fronts plus 0.206 from the surrounds gives 0.271. Centre and
        // low-frequency channel get nothing.
        EXPECT_NEAR(responseAt(difference.left, 0, rate).real(), 0.5 * (0.63 - 0.5) + 0.71 * (0.79 - 0.5),
                    0.005);
    }
}

TEST(Nvhp, VoiceLiftBrightensTheCentreOnly) {
    const auto liftDb = [](const StereoSignal& in, double hz) {
        const NvhpRig lifted;
        lifted.nvhp->voiceLift->level = 1.0f;
        return gainDbAt(lifted.run(in).left, hz, 48000) - gainDbAt(NvhpRig().run(in).left, hz, 48000);
    };
    EXPECT_GT(liftDb(centred(impulse(kFrames)), 3900), 5.0);
    EXPECT_NEAR(liftDb(centred(impulse(kFrames)), 20), 0.0, 0.1);
    // A pure difference leaves the centre empty, so the lift has nothing to act on and the two
    // runs match exactly.
    EXPECT_EQ(liftDb(antiphase(impulse(kFrames)), 3900), 0.0);
}

TEST(Nvhp, SheenAddsTrebleToEachEarOnItsOwn) {
    const StereoSignal in = centred(impulse(kFrames));
    for (const int rate : kSurroundRates) {
        const auto shine = [&](std::int32_t rightEnable) {
            const NvhpRig rig(rate);
            // The setter reaches both ears, after which the right one can be switched off alone.
            // The last check then expects a bright left and an untouched right.
            orv_nvhp_setSheenLevel(rig.nvhp, 0.25f);
            rig.nvhp->sheenRight->enable = rightEnable;
            return rig.run(in);
        };
        const Signal plain = NvhpRig(rate).run(in).left;
        const Signal bright = shine(1).left;
        // A rise of 6 dB is a doubling, so at level 0.25 the added treble is as strong as the
        // plain signal at 15 kHz.
        EXPECT_NEAR(gainDbAt(bright, 15000, rate) - gainDbAt(plain, 15000, rate), 6.0, 0.2) << rate;
        EXPECT_NEAR(gainDbAt(bright, 20, rate) - gainDbAt(plain, 20, rate), 0.0, 0.2) << rate;
        EXPECT_TRUE(shine(1) == centred(bright));
        EXPECT_TRUE(shine(0) == (StereoSignal{bright, plain}));
    }
}

TEST(Nvhp, BassEnhancerWorksOnTheEarSignals) {
    const StereoSignal in = music(kFrames);
    const NvhpRig enhanced;
    enhanced.nvhp->lrhd->enable = 1;
    const NvhpRig plain;
    StereoSignal expected = plain.run(in);
    // Enabled only after the plain run, so this enhancer has processed nothing yet and starts from
    // the same state as the one inside the other rig. Matching output shows that the enhancer
    // comes last, after the mix to the ears.
    plain.nvhp->lrhd->enable = 1;
    expected = inBlocks(expected, 256, [&](StereoIo io, int frames) {
        orv_lrhd_process(plain.nvhp->lrhd, &io, frames, Scratch(kLrhdScratchFloatsPerFrame * frames).data());
    });
    EXPECT_TRUE(enhanced.run(in) == expected);
}

TEST(Nvhp, SteeringSurvivesOverloadAndABypassOrAnInitLeavesNoTrace) {
    const StereoSignal in = music(kFrames);
    for (const std::int32_t mode : {kNvDecoderCinema, kNvDecoderMusic, kNvDecoderMono}) {
        const NvhpRig rig;
        rig.nvhp->decoderEnable = 1;
        rig.nvhp->decoder->mode = mode;
        rig.nvhp->voiceLift->level = rig.nvhp->sheenLeft->level = 0.5f;
        const StereoSignal fresh = rig.run(in);
        EXPECT_GT(rms(fresh.left), 0.5 * rms(in.left));
        EXPECT_TRUE(allFinite(rig.run(abuse(kFrames)).left));
        // After the overload the level must come back to within 6 dB of the first run. Exact
        // equality cannot be asked for here, because the steering still remembers what went
        // before.
        EXPECT_NEAR(toDb(rms(rig.run(in).left) / rms(fresh.left)), 0.0, 6.0);

        // The init comes before the bypassed run, so the final comparison covers both: the init
        // must clear the history, and the bypass, a plain gain of 0.5, must not add any.
        rig.init(48000);
        rig.nvhp->enable = 0;
        EXPECT_EQ(rig.run(in).right, scaled(in.right, 0.5f));
        rig.nvhp->enable = 1;
        EXPECT_TRUE(rig.run(in) == fresh);
    }
}

TEST(Nvhp, SettersReachTheirFieldsAndStoreNothingThatTheyRefuse) {
    const NvhpRig rig;
    const LrhdObject& bass = *rig.nvhp->lrhd;
    for (const auto& [setter, field] :
         {std::pair{&orv_nvhp_setSheenLevel, &std::as_const(rig.nvhp->sheenRight->level)},
          {orv_nvhp_setLrhdMix, &bass.mix},
          {orv_nvhp_setLrhdLevel, &bass.level},
          {orv_nvhp_setLrhdBassClarity, &bass.clarity}}) {
        EXPECT_EQ(setter(rig.nvhp, 0.75f), kDspOk);
        // NAN compares false with everything, so a range check that only looks for values below 0
        // or above 1 would let it through.
        for (const float bad : {-0.1f, 1.5f, NAN}) EXPECT_EQ(setter(rig.nvhp, bad), kDspOutOfRange);
        EXPECT_EQ(*field, 0.75f);
    }
    EXPECT_EQ(orv_nvhp_setLrhdMode(rig.nvhp, kLrhdStereo), kDspOk);
    EXPECT_EQ(orv_nvhp_setLrhdSpeakerSizes(rig.nvhp, 3, 5), kDspOk);
    // The pair is refused as a whole: neither 4 nor 10 is stored, and the sizes stay at 3 and 5.
    EXPECT_EQ(orv_nvhp_setLrhdSpeakerSizes(rig.nvhp, 4, 10), kDspOutOfRange);
    EXPECT_EQ((std::array{bass.stereo, bass.audioSize, bass.analysisSize}), (std::array{1, 3, 5}));
}

TEST(Nvhp, IsCreatedSoundlyAndLeavesTheSoundAloneWithoutARate) {
    expectSoundCreation(orv_nvhp_create);
    TestHeap heap;
    StereoSignal signal = music(8);
    const StereoIo io = ioOf(signal);
    // Without an init there is no sample rate. The call must return before it needs the null
    // scratch and leave the buffer, which is both input and output, as it was.
    EXPECT_EQ(orv_nvhp_process(heap.create(orv_nvhp_create), &io, 8, nullptr), kDspUnsupported);
    EXPECT_TRUE(signal == music(8));
}

}  // namespace
}  // namespace orv::test
