/*
 * Runs the ten-band and five-band equalizers on impulses and noise, and checks what each band does
 * to the spectrum and how changes of gain, rate and block length come through. The fixture sets up
 * a channel in a fixed order: create, set the rate, write the gain, update. Its run takes the
 * signal by value and returns the processed copy, while the channel carries its filter state into
 * the next call. Fresh channels with equal settings serve as references.
 */
#include "orv_geq/geq.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kResponseFrames = 4096;

struct Rate {
    int hz;
    DspStatus (*init)(Geq10Channel*);
    const Geq5Tables* tables;
};

constexpr Rate kRates[] = {{48000, orv_geq_init48k, &kGeq5Tables48k},
                           {44100, orv_geq_init44k, &kGeq5Tables44k},
                           {32000, orv_geq_init32k, &kGeq5Tables32k}};

struct Geq : testing::Test {
    Geq10Channel* tenBands(int band, float gain, const Rate& rate = kRates[0]) {
        Geq10Channel* channel = heap.create(orv_geq_create10Band);
        rate.init(channel);
        channel->userGain[band] = gain;
        orv_geq_updateGains10Band(channel);
        return channel;
    }

    Geq5Channel* fiveBands(int band, float gain, const Rate& rate = kRates[0]) {
        Geq5Channel* channel = heap.create(orv_geq_create5Band);
        channel->setTables(*rate.tables);
        channel->userGain[band] = gain;
        orv_geq_updateGains5Band(channel);
        return channel;
    }

    Signal run(Geq10Channel* channel, Signal signal) {
        orv_geq_process10Band(channel, signal.data(), std::ssize(signal), scratch.data());
        return signal;
    }

    Signal run(Geq5Channel* channel, Signal signal) {
        orv_geq_process5Band(channel, signal.data(), std::ssize(signal), scratch.data());
        return signal;
    }

    /// Puts two pairs through the same changes, one in the stereo form and one channel by channel.
    template <class Make, class Change>
    void expectStereoToMatch(Make make, Change change) {
        // Channels 0 and 1 go through the stereo form, and 2 and 3 are their twins for the single
        // form, so k % 2 is the side.
        const std::array channels{make(0), make(1), make(0), make(1)};
        for (int block = 0; block < 8; ++block) {
            for (int k = 0; k < 4; ++k) change(*channels[k], k % 2, block);
            StereoSignal signal{noise(37, 1.0f, block + 1), noise(37, 1.0f, block + 20)};
            const StereoSignal expected{run(channels[2], signal.left), run(channels[3], signal.right)};
            const StereoIo io = ioOf(signal);
            // Zero frames are refused. The call comes before the real one, so any state it moved
            // would show up in the comparison below.
            EXPECT_EQ(geqProcessStereo(channels[0], channels[1], &io, 0, scratch.data()), kDspOutOfRange);
            geqProcessStereo(channels[0], channels[1], &io, 37, scratch.data());
            EXPECT_TRUE(signal == expected) << block;
        }
    }

    TestHeap heap;
    Signal scratch = Signal(kResponseFrames + 2);
    const Signal sound = noise(100);
};

TEST_F(Geq, EachOfTenBandsMovesItsOwnOctave) {
    for (const Rate& rate : kRates) {
        // The top band of the lowest rate has no octave left to itself.
        const int bands = rate.hz == 32000 ? 9 : 10;
        for (int band = 0; band < bands; ++band) {
            const Signal response = run(tenBands(band, 2.0f, rate), impulse(kResponseFrames));
            for (int octave = 0; octave < bands; ++octave) {
                EXPECT_NEAR(gainDbAt(response, 31.25 * (1 << octave), rate.hz), octave == band ? 6.0 : 0.0,
                            octave < 3 ? 1.3 : 0.1)
                    << rate.hz << " Hz, band " << band << ", octave " << octave;
            }
        }
    }
}

TEST_F(Geq, EachOfFiveBandsMovesItsOwnRange) {
    constexpr double kCentresHz[] = {100, 300, 1000, 3000, 10000};
    for (const Rate& rate : kRates) {
        for (int band = 0; band < kGeq5Bands; ++band) {
            const Signal response = run(fiveBands(band, 2.0f, rate), impulse(kResponseFrames));
            for (int k = 0; k < kGeq5Bands; ++k) {
                EXPECT_NEAR(gainDbAt(response, kCentresHz[k], rate.hz), k == band ? 6.0 : 0.0, 0.2)
                    << rate.hz << " Hz, band " << band << ", centre " << k;
            }
        }
    }
}

TEST_F(Geq, SoundIsUntouchedWhenDisabledOrBeforeARateIsSet) {
    // Both gains would change the sound, so equality shows that they are bypassed. The first two
    // channels below have no rate, and the last two have one but are disabled.
    const auto check = [&](auto* channel, int enable) {
        channel->enable = enable;
        channel->inputGain = 0.5f;
        channel->userGain[1] = 3.0f;
        EXPECT_EQ(run(channel, sound), sound);
    };
    check(heap.create(orv_geq_create10Band), 1);
    check(heap.create(orv_geq_create5Band), 1);
    check(tenBands(0, 2.0f), 0);
    check(fiveBands(0, 2.0f), 0);
}

TEST_F(Geq, FiveBandsWithinHalfADecibelAreAPlainGain) {
    Geq5Channel* channel = fiveBands(0, 1.0f);
    channel->userGain = {2.0f, 1.9f, 2.0f, 2.0f, 2.1f};
    // Flatness is judged between the bands and not against 1: 1.9 is 0.45 dB below 2.0, and 2.1 is
    // 0.42 dB above it. The whole equalizer is then one factor, 2.0 * 0.25 = 0.5.
    channel->inputGain = 0.25f;
    channel->dirty = 1;
    EXPECT_EQ(run(channel, sound), scaled(sound, 0.5f));
    EXPECT_FALSE(fiveBands(4, 1.06f)->isFlat);
    EXPECT_FALSE(fiveBands(1, 0.94f)->isFlat);
    for (const double db : {-0.51, -0.49, 0.49, 0.51}) {
        const auto gain = static_cast<float>(std::pow(10.0, db / 20.0));
        EXPECT_EQ(fiveBands(3, gain)->isFlat, std::fabs(db) < 0.5) << db << " dB";
    }
}

TEST_F(Geq, OnlyLeavingOrReachingFlatFades) {
    // One channel moves between flat and shaped while the other stays shaped as the reference.
    // Both get the same blocks through the fades, so their filter states agree.
    Geq5Channel* channel = fiveBands(2, 1.0f);
    Geq5Channel* shaped = fiveBands(2, 3.0f);
    const auto moveTo = [&](float gain) {
        channel->userGain[2] = gain;
        channel->dirty = 1;
        return run(channel, sound);
    };
    const auto faded = [](const Signal& from, Signal to) {
        // The fade is linear over the block of 100: sample 0 is still wholly the old sound, and
        // sample 99 is 99 parts of the new to 1 of the old.
        for (int i = 0; i < 100; ++i) to[i] = from[i] + (to[i] - from[i]) * static_cast<float>(i) / 100.0f;
        return to;
    };
    EXPECT_LT(largestDifference(moveTo(3.0f), faded(sound, run(shaped, sound))), 1e-5);

    // A step from 3.0 to 3.1 begins and ends away from flat, so the new gain holds from the first
    // sample and the outputs must be equal.
    shaped->userGain[2] = 3.1f;
    shaped->dirty = 1;
    orv_geq_updateGains5Band(shaped);
    EXPECT_EQ(moveTo(3.1f), run(shaped, sound));

    EXPECT_LT(largestDifference(moveTo(1.0f), faded(run(shaped, sound), sound)), 1e-5);
    EXPECT_EQ(run(channel, sound), sound);
}

TEST_F(Geq, ANewRateBringsItsOwnWeights) {
    Geq5Channel* channel = fiveBands(4, 2.0f);
    // The tables change after the gains were worked out and no update call follows, so weights of
    // the old rate must not survive into the next block.
    channel->setTables(kGeq5Tables32k);
    EXPECT_EQ(run(channel, sound), run(fiveBands(4, 2.0f, kRates[2]), sound));
}

TEST_F(Geq, BlockLengthsDoNotMatter) {
    Geq10Channel* channel = tenBands(3, 4.0f);
    // Blocks of 13 and 87 samples must equal one of 100 exactly, which needs the filter state to
    // carry over between calls.
    const Signal first = run(channel, Signal(sound.begin(), sound.begin() + 13));
    EXPECT_EQ(joined(first, run(channel, Signal(sound.begin() + 13, sound.end()))),
              run(tenBands(3, 4.0f), sound));
}

TEST_F(Geq, StereoFormsGiveTheSamplesOfEachChannelAlone) {
    const auto change = [](auto& channel, int side, int block) {
        channel.inputGain = side ? 0.5f : 0.7f;
        // In block 2 the left side is off while the right stays on, so the stereo form has to
        // handle a pair that differs.
        channel.enable = side || block != 2;
    };
    expectStereoToMatch([&](int side) { return tenBands(side * 7, 3.0f); }, change);
    expectStereoToMatch([&](int side) { return fiveBands(side + 1, 3.0f); },
                        [&](Geq5Channel& channel, int side, int block) {
                            change(channel, side, block);
                            // The gains cycle through 2, 3 and 4. In block 4 the right side
                            // reaches flat and in block 5 it leaves again, so one side fades while
                            // the other does not.
                            channel.userGain[side + 1] =
                                side && block == 4 ? 1.0f : 2.0f + static_cast<float>(block % 3);
                            channel.dirty = 1;
                        });
}

}  // namespace
}  // namespace orv::test
