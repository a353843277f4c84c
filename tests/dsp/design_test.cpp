/*
 * Checks filter designs by measuring them: coefficients are turned into a frequency response,
 * whose gain in decibels is compared with a formula or a known figure. Band lists go through
 * designed into a Cascade, a flat vector with the sections first and one overall gain last.
 * Fixed-point words go through decoded into the same form, so the same gainDb measures both.
 * Scaling, quantizing and stability are also checked on the numbers themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "orv_common/cascade.h"
#include "orv_design/butterworth.h"
#include "orv_design/fixed_point.h"
#include "orv_design/lrhd_design.h"
#include "orv_design/lrhdx_design.h"
#include "orv_design/stability.h"
#include "support/measure.h"
#include "support/signals.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr double kNyquist = kRate / 2.0;

using Complex = std::complex<double>;
using Cascade = std::vector<float>;

// The feedback coefficients carry the sign they have in the recursion, where a1 and a2 are added,
// so the denominator is 1 - a1/z - a2/z^2 and both are negated here.
Complex response(const BiquadCoefs& c, double frequencyHz) {
    const Signal zeros{c.b0, c.b1, c.b2};
    const Signal poles{1.0f, -c.a1, -c.a2};
    return responseAt(zeros, frequencyHz, kRate) / responseAt(poles, frequencyHz, kRate);
}

double gainDb(const BiquadCoefs& c, double frequencyHz) { return toDb(std::abs(response(c, frequencyHz))); }

double gainDb(const FirstOrderCoefs& c, double frequencyHz) {
    return gainDb(BiquadCoefs{c.b0, c.b1, 0.0f, c.a1, 0.0f}, frequencyHz);
}

double gainDb(const Cascade& cascade, double frequencyHz) {
    // The last float is the overall gain. The integer division below leaves it out: two sections
    // take 11 floats, and 11 / 5 is 2.
    double sum = toDb(static_cast<double>(cascade.back()));
    for (std::size_t k = 0; k < cascade.size() / kBiquadFloats; ++k) {
        sum += gainDb(cascadeSection(cascade.data(), static_cast<int>(k)), frequencyHz);
    }
    return sum;
}

Cascade designed(const std::vector<BiquadBandSpec>& bands) {
    const BiquadDesignRequest request{static_cast<int>(bands.size()), bands.data(), kRate};
    Cascade cascade(cascadeFloats(request.count));
    EXPECT_EQ(orv_design_biquadCascade(&request, cascade.data()), kDspOk);
    return cascade;
}

Cascade scaledSections(Cascade cascade) {
    const int sections = static_cast<int>(cascade.size()) / kBiquadFloats;
    Signal work = noise(sectionScalingFloats(sections));
    orv_design_sectionScaling(cascade.data(), sections, work.data());
    return cascade;
}

// Turns fixed-point words back into floats. One shift precedes the five coefficients of a section
// and another the overall gain, and a word stands for word * 2^(shift - bits): 16384 with shift 2
// at 16 bits is 1.0. After a single section the gain is word 7 and finds its shift at 7 - 7 % 6 =
// 6.
template <class Word>
Cascade decoded(const std::vector<Word>& words, int bits) {
    Cascade cascade;
    for (std::size_t at = 0; at < words.size(); ++at) {
        const std::size_t shiftAt = at - at % FixedBiquadCascade::kSectionWords;
        if (at != shiftAt) {
            cascade.push_back(std::ldexp(static_cast<float>(words[at]), words[shiftAt] - bits));
        }
    }
    return cascade;
}

TEST(Butterworth, FollowsTheMaximallyFlatCurveAtEveryOrder) {
    // The bilinear transform bends the frequency axis by this tangent, so the analog curve 1 / (1
    // + (w / wc)^(2n)) holds between warped frequencies. At the corner the power is 1 whatever the
    // order, which gives -3.01 dB for both filters.
    const auto warped = [](double hz) { return std::tan(std::numbers::pi * hz / kRate); };
    for (int order = 1; order <= 8; ++order) {
        Cascade low(cascadeFloats(sectionsForOrder(order)));
        Cascade high = low;
        ASSERT_EQ(orv_design_butterworthLowpass(order, kRate, low.data(), 1000.0f), kDspOk);
        ASSERT_EQ(orv_design_butterworthHighpass(order, kRate, high.data(), 1000.0f), kDspOk);
        for (const double hz : {300.0, 1000.0, 1400.0, 9000.0}) {
            const double power = std::pow(warped(hz) / warped(1000.0), 2 * order);
            EXPECT_NEAR(gainDb(low, hz), -10.0 * std::log10(1.0 + power), 0.01) << order << " " << hz;
            EXPECT_NEAR(gainDb(high, hz), -10.0 * std::log10(1.0 + 1.0 / power), 0.01) << order << " " << hz;
        }
    }
}

TEST(Design, RefusesWhatCannotBeDesigned) {
    Cascade out(cascadeFloats(2));
    EXPECT_EQ(orv_design_butterworthLowpass(2, kRate, out.data(), 23999.0f), kDspOk);
    EXPECT_EQ(orv_design_butterworthLowpass(2, kRate, out.data(), 24000.0f), kDspOutOfRange);
    EXPECT_EQ(orv_design_butterworthHighpass(2, kRate, out.data(), NAN), kDspOutOfRange);
    EXPECT_EQ(orv_design_butterworthHighpass(-3, kRate, out.data(), 100.0f), kDspOutOfRange);

    // The second band sits at exactly half the rate, which is already out of range, and one such
    // band is enough to refuse the whole request.
    const BiquadBandSpec bands[]{{kBandGain, 100.0f, 1.0f, 0.0f, 0}, {kBandGain, 24000.0f, 1.0f, 0.0f, 0}};
    const BiquadDesignRequest request{2, bands, kRate};
    EXPECT_EQ(orv_design_biquadCascade(&request, out.data()), kDspOutOfRange);
    EXPECT_EQ(cascadeSection(out.data(), 0), kIdentityBiquad);

    std::vector<std::int32_t> words(FixedBiquadCascade::words(2));
    std::vector<std::byte> work(FixedBiquadCascade::workBytes(2));
    EXPECT_EQ(orv_design_peq24(&request, words.data(), work.data()), kDspOutOfRange);
    EXPECT_EQ(orv_design_hpfLpf32(2, kRate, 2, words.data(), work.data(), 100.0f), kDspOutOfRange);
}

TEST(Bands, EachTypeHasItsGainsAtZeroAtItsFrequencyAndAtHalfTheRate) {
    // A zero of the response has a gain of minus infinity, or some very low figure after rounding,
    // so gains are raised to this floor before they are compared.
    constexpr double kNone = -60.0;
    // A shelf has half its decibels at its own frequency, 4 of 8. For the low-pass and high-pass
    // the gain is the level at that frequency, while the passband stays at 0 dB. Type 10, given as
    // a bare number, is flat in spite of its 6 dB.
    const struct {
        BandType type;
        float gainDb;
        double lowDb, centreDb, highDb;
    } cases[]{
        {kBandPeaking, 9.0f, 0.0, 9.0, 0.0},      {kBandPeaking, -9.0f, 0.0, -9.0, 0.0},
        {kBandLowShelf, 8.0f, 8.0, 4.0, 0.0},     {kBandHighShelf, -8.0f, 0.0, -4.0, -8.0},
        {kBandLowPass, 5.0f, 0.0, 5.0, kNone},    {kBandHighPass, -3.0f, kNone, -3.0, 0.0},
        {kBandBandPass, 4.0f, kNone, 4.0, kNone}, {kBandAllPass, 2.0f, 2.0, 2.0, 2.0},
        {kBandNotch, 7.0f, 0.0, kNone, 0.0},      {kBandCookbookPeaking, -6.0f, 0.0, -6.0, 0.0},
        {kBandGain, -5.0f, -5.0, -5.0, -5.0},     {BandType{10}, 6.0f, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Cascade band = designed({{c.type, 2000.0f, 0.8f, c.gainDb, 0}});
        EXPECT_TRUE(isStableCascade(band.data(), 1));
        EXPECT_NEAR(std::max(gainDb(band, 0.0), kNone), c.lowDb, 1e-3);
        EXPECT_NEAR(std::max(gainDb(band, 2000.0), kNone), c.centreDb, 1e-3);
        EXPECT_NEAR(std::max(gainDb(band, kNyquist), kNone), c.highDb, 1e-3);
    }
}

TEST(Bands, QSetsTheWidthAndInvertThePolarity) {
    const auto section = [](BandType type, float q, float db, int invert = 0) {
        return designBand({type, 200.0f, q, db, invert}, kRate).rounded();
    };
    // A band of relative width w has its edges at these multiples of its centre.
    const auto upperEdge = [](double width) { return 200.0 * (std::hypot(1.0, width / 2.0) + width / 2.0); };
    EXPECT_NEAR(gainDb(section(kBandBandPass, 2.0f, 0.0f), upperEdge(1.0 / 2.0)), -3.01, 0.02);
    EXPECT_NEAR(gainDb(section(kBandCookbookPeaking, 2.0f, 10.0f), upperEdge(1.0 / 2.0)), 5.0, 0.02);
    // This peaking type is narrower than the cookbook one: at Q 2 its relative width is a third,
    // so the upper edge is 200 * (1.0138 + 0.1667) = 236 Hz, where a 40 dB peak is 3 dB down.
    EXPECT_NEAR(gainDb(section(kBandPeaking, 2.0f, 40.0f), upperEdge(1.0 / 3.0)), 40.0 - 3.01, 0.02);
    EXPECT_NEAR(gainDb(section(kBandPeaking, 2.0f, -9.0f), 260.0),
                -gainDb(section(kBandPeaking, 2.0f, 9.0f), 260.0), 0.01);

    // A slope of 1 is the steepest without overshoot, and a far steeper one still has its damping.
    EXPECT_LT(gainDb(section(kBandLowShelf, 1.0f, 12.0f), 80.0), 12.0);
    // For a shelf q is the slope. At 80 Hz, on the raised side of the 200 Hz shelf, a slope of 1.5
    // overshoots the 12 dB by more than 0.1 dB.
    EXPECT_GT(gainDb(section(kBandLowShelf, 1.5f, 12.0f), 80.0), 12.1);
    EXPECT_TRUE(isStable(section(kBandLowShelf, 16.0f, 12.0f)));

    EXPECT_EQ(response(section(kBandPeaking, 1.0f, 3.0f, 1), 300.0),
              -response(section(kBandPeaking, 1.0f, 3.0f), 300.0));
}

TEST(Stability, NeedsFiniteCoefficientsAndPolesInsideTheCircle) {
    EXPECT_TRUE(isStable(BiquadCoefs{1.0f, 0.0f, 0.0f, 1.99f, -0.995f}));
    // The poles here are -1 and -0.5, and in the next case i and -i: a pole on the circle itself
    // already counts as unstable.
    EXPECT_FALSE(isStable(BiquadCoefs{1.0f, 0.0f, 0.0f, -1.5f, -0.5f}));
    EXPECT_FALSE(isStable(BiquadCoefs{1.0f, 0.0f, 0.0f, 0.0f, -1.0f}));
    EXPECT_FALSE(isStable(BiquadCoefs{1.0f, INFINITY, 0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(isStable(FirstOrderCoefs{1.0f, 0.0f, NAN}));
}

TEST(SectionScaling, BringsEverySectionToFullScaleAndKeepsTheResponse) {
    // The first band rings for far longer than the least number of passes.
    const Cascade plain =
        designed({{kBandPeaking, 150.0f, 8.0f, 12.0f, 0}, {kBandHighShelf, 3000.0f, 1.0f, 9.0f, 0}});
    const Cascade cascade = scaledSections(plain);
    for (const double hz : {150.0, 1000.0, 10000.0}) {
        EXPECT_NEAR(gainDb(cascade, hz), gainDb(plain, hz), 0.02);
    }

    // The impulse passes through the scaled sections one sample at a time, so that the state can
    // be read after each. A sum of magnitudes is the highest peak that input between -1 and 1 can
    // cause, and the greatest of the three must be 1. The samples are overwritten, so the second
    // section is driven by the first.
    Signal samples = impulse(kRate);
    for (int k = 0; k < 2; ++k) {
        Cascade section(cascadeFloats(1), 1.0f);
        setCascadeSection(section.data(), 0, cascadeSection(cascade.data(), k));
        BiquadState state{};
        double sums[3]{};
        for (float& sample : samples) {
            orv_common_iirCascadeRun(&sample, 1, section.data(), &state, 1);
            sums[0] += static_cast<double>(std::fabs(sample));
            sums[1] += static_cast<double>(std::fabs(state.s1));
            sums[2] += static_cast<double>(std::fabs(state.s2));
        }
        EXPECT_NEAR(std::max({sums[0], sums[1], sums[2]}), 1.0, 0.005) << k;
    }
}

TEST(SectionScaling, EndsForACascadeThatNeverDecaysAndNeverLeavesNaN) {
    // Poles at i and -i ring forever at the same level, so the sums never settle and the
    // measurement has to stop by itself. The result only needs to be finite.
    const Cascade oscillator{1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.0f};
    EXPECT_TRUE(allFinite(scaledSections(oscillator)));
    // A pole at 1.01 makes the response grow without limit, and the all-zero section gives sums of
    // 0. No factor brings either to full scale, so both must come back unchanged.
    for (const Cascade& hopeless :
         {Cascade{1.0f, 0.0f, 0.0f, 1.01f, 0.0f, 1.0f}, Cascade{0, 0, 0, 0, 0, 1.0f}}) {
        EXPECT_EQ(scaledSections(hopeless), hopeless);
    }
}

TEST(Quantize, ChoosesTheShiftRoundsAwayFromZeroAndSaturates) {
    using Words = std::vector<std::int16_t>;
    const float tie = 2.5f / 16384.0f;
    // The shift makes the largest magnitude fit: 1.0 needs shift 2, as shift 1 would turn it into
    // 32768. There a step is 1/16384, so tie is 2.5 steps and becomes 3. At shift 1, 0.99999
    // rounds to 32768 and is held at 32767. NaN and infinity become 0 and have no say in the
    // shift.
    const std::pair<Cascade, Words> cases[]{
        {{1.0f, tie, -tie, 0.0f, 0.0f, 0.9f}, {2, 16384, 3, -3, 0, 0, 1, 29491}},
        {{0.99999f, -0.99999f, 0.0f, 0.0f, 0.0f, 0.2f}, {1, 32767, -32768, 0, 0, 0, 0, 13107}},
        {{NAN, INFINITY, 0.0f, 0.0f, -3.0f, 0.0f}, {3, 0, 0, 0, 0, -24576, 0, 0}},
    };
    for (const auto& [cascade, expected] : cases) {
        Words words(FixedBiquadCascade::words(1));
        orv_design_quantize16(cascade.data(), 1, words.data());
        EXPECT_EQ(words, expected);
    }
}

TEST(FixedPoint, WordsOfEveryWidthDescribeTheFloatDesign) {
    const std::vector<BiquadBandSpec> bands{{kBandHighPass, 1500.0f, 1.0f, -3.0f, 0},
                                            {kBandBandPass, 4000.0f, 0.5f, 2.0f, 0},
                                            {kBandLowPass, 7000.0f, 1.0f, 0.0f, 0}};
    const BiquadDesignRequest request{3, bands.data(), kRate};
    std::vector<std::byte> work(FixedBiquadCascade::workBytes(3));
    std::vector<std::int32_t> wide(FixedBiquadCascade::words(3));
    std::vector<std::int16_t> narrow(wide.size());

    const auto expectResponse = [](DspStatus status, const auto& words, int bits, const Cascade& expected) {
        ASSERT_EQ(status, kDspOk);
        for (const double hz : {2000.0, 5000.0, 9000.0}) {
            EXPECT_NEAR(gainDb(decoded(words, bits), hz), gainDb(expected, hz), bits == 16 ? 0.05 : 1e-3)
                << bits;
        }
    };
    // Rounding b0, b1 and b2 one by one could leave a remainder where they should cancel, so the
    // zeros at 0 Hz and at half the rate are checked section by section. It reads narrow, which
    // must hold the 16-bit design by then.
    const auto expectExactZero = [&](int section, double hz) {
        EXPECT_LT(gainDb(cascadeSection(decoded(narrow, 16).data(), section), hz), -200.0) << section;
    };

    const Cascade eq = designed(bands);
    expectResponse(orv_design_peq32(&request, wide.data(), work.data() + 1), wide, 32, eq);
    expectResponse(orv_design_peq24(&request, wide.data(), work.data()), wide, 24, eq);
    expectResponse(orv_design_peq16(&request, narrow.data(), work.data()), narrow, 16, eq);
    expectExactZero(0, 0.0);
    expectExactZero(1, 0.0);
    expectExactZero(2, kNyquist);

    for (const int type : {kHpfLpfLowPass, kHpfLpfHighPass}) {
        const auto design =
            type == kHpfLpfLowPass ? orv_design_butterworthLowpass : orv_design_butterworthHighpass;
        Cascade filter(cascadeFloats(3));
        design(5, kRate, filter.data(), 4000.0f);
        expectResponse(orv_design_hpfLpf32(5, kRate, type, wide.data(), work.data(), 4000.0f), wide, 32,
                       filter);
        expectResponse(orv_design_hpfLpf24(5, kRate, type, wide.data(), work.data(), 4000.0f), wide, 24,
                       filter);
        expectResponse(orv_design_hpfLpf16(5, kRate, type, narrow.data(), work.data(), 4000.0f), narrow, 16,
                       filter);
        for (int k = 0; k < 3; ++k) expectExactZero(k, type == kHpfLpfLowPass ? kNyquist : 0.0);
    }
}

TEST(LrhdDesign, TunesTheResonatorsAndTheAllPassToTheSize) {
    // A resonator stores a single numerator coefficient, used as b, 0 and -b, which puts its zeros
    // at 0 Hz and at half the rate.
    const auto resonance = [](const LrhdResonatorCoefs& c, double hz) {
        return gainDb(BiquadCoefs{c.b, 0.0f, -c.b, c.a1, c.a2}, hz);
    };
    LrhdCustomCoefs coefs;
    orv_design_lrhdCustomSize(kRate, &coefs, 200.0, 400.0);

    const LrhdLowPassCoefs& lowPass = coefs.audio.lowPass;
    EXPECT_NEAR(gainDb(FirstOrderCoefs{lowPass.c0, lowPass.c0, lowPass.c1}, 200.0), -3.0, 0.002);
    // A gain in decibels hides the sign, so the inverted polarity needs a check of its own.
    EXPECT_LT(coefs.audio.resonator1.b, 0.0f);
    EXPECT_NEAR(resonance(coefs.audio.resonator1, 202.0), -2.5, 0.002);
    EXPECT_NEAR(resonance(coefs.audio.resonator2, 350.0), 6.1, 0.002);
    EXPECT_NEAR(resonance(coefs.analysis.resonator1, 420.0), 1.5, 0.002);
    EXPECT_NEAR(resonance(coefs.analysis.resonator2, 567.0), 5.4, 0.002);
    // An all-pass has the same gain everywhere, so its phase is what gets measured: a response of
    // -1 is half a turn, found here at 567 Hz.
    EXPECT_NEAR(std::abs(response(cascadeSection(coefs.clarityAllPass.data(), 0), 567.0) + 1.0), 0.0, 0.001);

    // The audio size alone changes, and the half turn moves from 567 to 963.9 Hz.
    orv_design_lrhdCustomSize(kRate, &coefs, 400.0, 400.0);
    EXPECT_NEAR(std::abs(response(cascadeSection(coefs.clarityAllPass.data(), 0), 963.9) + 1.0), 0.0, 0.001);
}

TEST(LrhdxDesign, PutsEveryFilterInItsPlaceAroundTheCorner) {
    constexpr int kSizeHz = 300;
    constexpr double kCornerHz = 250.96;
    LrhdxFilterSet low, high;
    orv_design_lrhdxCrossover(&low, &high, kSizeHz, kRate, 0.8f);
    EXPECT_NEAR(gainDb(low.firstOrder, 453.05), -3.01, 0.01);
    EXPECT_NEAR(gainDb(low.biquad, 453.05), -3.01, 0.01);
    EXPECT_NEAR(gainDb(high.firstOrder, 0.8 * kCornerHz), -3.01, 0.01);
    EXPECT_NEAR(gainDb(high.biquad, 0.8 * kCornerHz), -3.01, 0.01);
    // The last argument scales the corner of the high set, 0.8 * 250.96 = 200.8 Hz above. At 0.04
    // that would be about 10 Hz, and the biquad becomes the identity.
    orv_design_lrhdxCrossover(&low, &high, kSizeHz, kRate, 0.04f);
    EXPECT_EQ(high.biquad, kIdentityBiquad);

    BiquadCoefs a, b;
    orv_design_lrhdxAnalysisFilters(&a, &b, kSizeHz, kRate, 0.8f, 0.5f);
    EXPECT_NEAR(gainDb(a, 0.616 * kCornerHz), 5.546, 0.01);
    EXPECT_NEAR(gainDb(b, 0.9625 * kCornerHz), 5.546, 0.01);
    orv_design_lrhdxAnalysisFilters(&a, &b, kSizeHz, kRate, 0.8f, 0.0f);
    EXPECT_TRUE(a == kIdentityBiquad && b == kIdentityBiquad);

    FirstOrderCoefs shelf;
    orv_design_lrhdxHighShelf(&shelf, 100, kRate, 0.3335214f);
    // These coefficients give (b0 + b1) / (1 - a1) = 1.0 at 0 Hz and (b0 - b1) / (1 + a1) = 2.64
    // at half the rate, so the shelf lifts the treble.
    EXPECT_NEAR(shelf.b0, 2.632507, 1e-6);
    EXPECT_NEAR(shelf.b1, -2.617499, 1e-6);
    EXPECT_NEAR(shelf.a1, 0.9849923, 1e-7);
}

}  // namespace
}  // namespace orv::test
