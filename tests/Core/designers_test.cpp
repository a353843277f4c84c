/*
 * Checks the equaliser and the high-pass and low-pass designers, mostly by what their coefficient
 * blocks do to sound. Helpers set controls, have a block designed into a buffer of the size that
 * the designer reports, and run an impulse through the cascade to measure the gain at a frequency.
 * Other tests cover control storage, refusals, client callbacks and fixed-point words. The last
 * two feed in extreme values, which must still give stable filters, and good values, which must
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "designers/ORVTechUtilityDesignerHpfLpf.h"
#include "designers/ORVTechUtilityDesignerPeq.h"
#include "orv_common/cascade.h"
#include "orv_design/butterworth.h"
#include "orv_design/fixed_point.h"
#include "orv_design/stability.h"
#include "support/measure.h"
#include "support/signals.h"

namespace orv::test {
namespace {

using Peq = ORVTechUtilityDesignerPeq;
using HpfLpf = ORVTechUtilityDesignerHpfLpf;

constexpr int kRate = 48000;
constexpr int kRates[]{32000, 44100, 48000};
constexpr HpfLpfConfig kHighPass{6, true, false, kDesignerHighPass, 8, 20, 20000, 60};

// A failed ASSERT returns from this helper alone; the calling test carries on.
void set(IORVTechUtilityDesigner& designer, int local, const ControlValue& value) {
    ASSERT_EQ(designer.SetControl(local, &value), kUtilityOk);
}

void setBand(Peq& peq, int band, BandType type, int frequencyHz, float gainDb, float q) {
    // The position in this array is the control's offset within its band, so the order must match
    // Peq's. The gain of band 1, for example, is local 1 * 5 + 2 = 7.
    const ControlValue values[]{1, frequencyHz, gainDb, q, static_cast<std::int32_t>(type)};
    for (int k = 0; k < Peq::kControlsPerBand; ++k) set(peq, band * Peq::kControlsPerBand + k, values[k]);
}

ControlValue attribute(IORVTechUtilityDesigner& designer, int local, ControlAttribute id) {
    ControlValue value;
    EXPECT_EQ(designer.GetControlAttribute(local, id, &value), kUtilityOk);
    return value;
}

/// In a buffer of exactly the size that the designer asks for.
template <class Word = float>
std::vector<Word> design(IORVTechUtilityDesigner& designer, int rate = kRate, int bits = 32) {
    const std::uint16_t format = std::is_same_v<Word, float> ? kDesignFloat : kDesignFixedPoint;
    std::uint32_t bytes = 0;
    // With a null block the call just reports the size in bytes. The second call takes the same
    // variable as the room available.
    EXPECT_EQ(designer.Design(bits, format, rate, nullptr, &bytes), kUtilityOk);
    std::vector<Word> block(bytes / sizeof(Word));
    EXPECT_EQ(designer.Design(bits, format, rate, block.data(), &bytes), kUtilityOk);
    return block;
}

// The division drops the single float beyond the sections: 16 floats are three sections of five
// and one more.
int sectionsOf(const std::vector<float>& block) { return static_cast<int>(block.size()) / kBiquadFloats; }

Signal filtered(const std::vector<float>& block, Signal signal) {
    // New state for each run, so that no measurement hears the tail of the one before.
    std::vector<BiquadState> state(sectionsOf(block));
    orv_common_iirCascadeRun(signal.data(), static_cast<int>(signal.size()), block.data(), state.data(),
                             sectionsOf(block));
    return signal;
}

double gainDb(const std::vector<float>& block, double frequencyHz) {
    // The response is cut after 16384 samples, about 341 ms, and read at kRate. A block designed
    // for another rate would show its gains at the wrong frequencies.
    return gainDbAt(filtered(block, impulse(16384)), frequencyHz, kRate);
}

TEST(Designers, PeqBandsShapeTheSoundOnlyWhileEnabled) {
    Peq peq({3, 0, 0});
    // No band has been enabled yet, so the cascade has to be flat.
    EXPECT_NEAR(gainDb(design(peq), 1000), 0.0, 1e-6);

    setBand(peq, 0, kBandLowShelf, 100, -6.0f, 1.0f);
    setBand(peq, 1, kBandPeaking, 1500, 9.0f, 4.0f);
    setBand(peq, 2, kBandHighShelf, 9000, 3.0f, 1.0f);
    // The shelves are measured far outside their corners, 10 Hz against 100 and 23000 against
    // 9000, where they have reached their full gain.
    EXPECT_NEAR(gainDb(design(peq), 10), -6.0, 0.05);
    EXPECT_NEAR(gainDb(design(peq), 1500), 9.0, 0.05);
    EXPECT_NEAR(gainDb(design(peq), 23000), 3.0, 0.05);

    set(peq, Peq::kControlsPerBand + Peq::kEnable, 0);
    // With the peak off, the two shelves remain, and they add next to nothing at 1500 Hz.
    EXPECT_NEAR(gainDb(design(peq), 1500), 0.0, 0.05);
}

TEST(Designers, PeqSanitisesItsWorkingCopyAndKeepsTheValues) {
    Peq wild({2, 0, 0}), tame({2, 0, 0});
    // 30000 Hz lies above half the rate. Band 0 of `tame` is never enabled, so equal curves show
    // that this band is left out of the design.
    setBand(wild, 0, kBandPeaking, 30000, 12.0f, 1.0f);
    setBand(wild, 1, kBandPeaking, 1000, 6.0f, 0.01f);
    // The Q of 0.01 in `wild` must act like this one: too small a value is raised, not refused.
    setBand(tame, 1, kBandPeaking, 1000, 6.0f, 0.07556f);
    for (const double hz : {100.0, 1000.0, 20000.0}) {
        EXPECT_NEAR(gainDb(design(wild), hz), gainDb(design(tame), hz), 0.01);
    }

    ControlValue value;
    wild.GetControl(Peq::kFrequency, &value);
    // The correction is confined to the design; the host reads back what it set.
    EXPECT_EQ(value.AsInt(), 30000);
}

TEST(Designers, HighPassFillsItsBlockWithIdentitySections) {
    HpfLpf highPass(kHighPass);
    set(highPass, HpfLpf::kFrequency, 400);
    // Pairs of the order set and the order that takes effect: 0 and -3 act as 1, and 99 as 6.
    for (const auto& [order, designed] :
         {std::pair{1, 1}, {2, 2}, {5, 5}, {6, 6}, {0, 1}, {-3, 1}, {99, 6}}) {
        set(highPass, HpfLpf::kOrder, order);
        const std::vector<float> block = design(highPass);
        // The size does not follow the order, so even order 1 gets three sections, and the spare
        // ones must pass the sound unchanged.
        ASSERT_EQ(block.size(), 16u);
        // An octave below the cutoff, a Butterworth high-pass of order n has a power gain of 1 /
        // (1 + 4^n). Order 2 gives -10 * log10(17), about -12.3 dB.
        EXPECT_NEAR(gainDb(block, 200), -10 * std::log10(1 + std::pow(4.0, designed)), 0.05) << order;
        EXPECT_NEAR(gainDb(block, 20000), 0.0, 0.01) << order;
    }
    set(highPass, HpfLpf::kEnable, 0);
    // The order is still 99, acting as 6, so an enabled filter would cut 20 Hz by about 156 dB.
    EXPECT_NEAR(gainDb(design(highPass), 20), 0.0, 1e-6);
}

TEST(Designers, LowPassIsSizedForItsOrderAndStaysBelowHalfTheRate) {
    HpfLpf lowPass({8, false, true, kDesignerLowPass, 3, 20, 20000, 1000});
    // With two controls, local 0 is the frequency, as its key shows, and local 1 the order.
    ASSERT_EQ(lowPass.GetControlCount(), 2);
    EXPECT_STREQ(attribute(lowPass, 0, AttrKey).AsText(), "DSGN-LPF Frequency");
    set(lowPass, 1, 3);
    // Order 3 needs two sections: 2 * 5 + 1 = 11 floats.
    EXPECT_EQ(design(lowPass).size(), 11u);
    // A Butterworth filter passes half the power at its cutoff whatever its order, and that is
    // -3.01 dB.
    EXPECT_NEAR(gainDb(design(lowPass), 1000), -3.01, 0.01);
    set(lowPass, 0, 90000);
    // 90000 Hz is brought down to 0.99 of half the rate: 0.99 * 24000 = 23760.
    EXPECT_NEAR(gainDb(design(lowPass), 23760), -3.01, 0.05);
}

TEST(Designers, FixedPointWordsHoldTheSameResponse) {
    // `word` is never read; its type selects the storage, which may be wider than `bits`, as with
    // 24 bits in 32-bit words.
    const auto check = [](IORVTechUtilityDesigner& designer, auto word, int bits) {
        const auto words = design<decltype(word)>(designer, kRate, bits);
        std::vector<float> block;
        for (std::size_t at = 0; at < words.size(); ++at) {
            const std::size_t shiftAt = at - at % FixedBiquadCascade::kSectionWords;
            if (at != shiftAt) {
                // A section opens with its shift, and its other words count in units of 2^(shift -
                // bits). In 16 bits with a shift of 3, the word 8192 is 8192 / 2^13 = 1.
                block.push_back(std::ldexp(static_cast<float>(words[at]), words[shiftAt] - bits));
            }
        }
        EXPECT_NEAR(gainDb(block, 2500), gainDb(design(designer), 2500), 0.1) << bits;
    };
    Peq peq({2, 0, 0});
    setBand(peq, 1, kBandPeaking, 3000, 6.0f, 1.0f);
    HpfLpf lowPass({4, false, true, kDesignerLowPass, 0, 20, 20000, 2000});
    HpfLpf highPass({2, true, true, kDesignerHighPass, 0, 20, 20000, 4000});
    for (DesignerBase* designer : std::array<DesignerBase*, 3>{&peq, &lowPass, &highPass}) {
        check(*designer, std::int32_t{}, 32);
        check(*designer, std::int32_t{}, 24);
        check(*designer, std::int16_t{}, 16);
    }
}

TEST(Designers, EachControlReadsBackWhatWasSetInItsOwnType) {
    // Different values for all, so that two controls that shared a value would show.
    const auto valueFor = [](IORVTechUtilityDesigner& designer, int local) -> ControlValue {
        // A toggle gets 0 or 1, so the enables of equaliser bands 0 and 1, locals 0 and 5, still
        // differ.
        if (attribute(designer, local, AttrFlags).AsInt() & ControlFlagToggle) return local % 2;
        if (attribute(designer, local, AttrDefault).Type() == ValueType::kFloat) return 0.5f + local;
        // Also out of range for some controls: the high-pass order has to read back as 100 or
        // more, although a design would limit it to 6.
        return 100 + local;
    };
    Peq peq({2, 0, 0});
    HpfLpf highPass(kHighPass);
    HpfLpf lowPass({8, false, true, kDesignerLowPass, 3, 20, 20000, 1000});
    for (DesignerBase* designer : std::array<DesignerBase*, 3>{&peq, &highPass, &lowPass}) {
        for (int local = 0; local < designer->GetControlCount(); ++local) {
            set(*designer, local, valueFor(*designer, local));
        }
        // Reading starts after all controls are set; a check straight after each set would miss a
        // later one overwriting it.
        for (int local = 0; local < designer->GetControlCount(); ++local) {
            ControlValue value;
            ASSERT_EQ(designer->GetControl(local, &value), kUtilityOk);
            const ControlValue expected = valueFor(*designer, local);
            EXPECT_EQ(value.Type(), expected.Type()) << attribute(*designer, local, AttrKey).AsText();
            EXPECT_EQ(value.AsFloat(), expected.AsFloat()) << attribute(*designer, local, AttrKey).AsText();
        }
    }
}

TEST(Designers, RefuseWhatTheyCannotDo) {
    Peq peq({12, 0, 0}), empty({0, 0, 0});
    HpfLpf highPass(kHighPass);
    std::array<float, 61> block{};
    // Twelve bands need 12 * 5 + 1 = 61 floats, and this is one byte less.
    std::uint32_t bytes = sizeof block - 1;
    EXPECT_EQ(peq.Design(32, kDesignFloat, kRate, block.data(), &bytes), kUtilityOutOfRange);
    EXPECT_EQ(peq.Design(16, kDesignFloat, kRate, nullptr, &bytes), kUtilityUnsupported);
    EXPECT_EQ(empty.Design(32, kDesignFloat, kRate, nullptr, &bytes), kUtilityNoBands);
    EXPECT_FALSE(peq.CopyBandsFrom(&empty));

    ControlValue value;
    EnumItem item;
    // Twelve bands of five controls have locals 0 to 59, so 60 is the first one past the end.
    EXPECT_EQ(peq.SetControl(60, &value), kUtilityOutOfRange);
    EXPECT_EQ(peq.GetControl(-1, &value), kUtilityUnsupported);
    EXPECT_EQ(peq.GetControlAttribute(0, 9, &value), kUtilityUnsupported);
    EXPECT_EQ(peq.GetEnumItem(Peq::kGain, 0, &item), kUtilityUnsupported);
    EXPECT_EQ(highPass.SetControl(3, &value), kUtilityUnsupported);
}

TEST(Designers, ClientRetouchesAttributesAndHearsOfEveryChange) {
    struct Client : IORVTechUtilityDesignerClient {
        void AdjustDesignerAttribute(IORVTechUtilityDesigner*, std::int32_t local, std::int32_t id,
                                     ControlValue* value) override {
            // Changes the default frequency of band 0 alone. Reading 777 after the reset shows
            // that the reset takes its defaults from the attributes as the client left them.
            if (id == AttrDefault && local == Peq::kFrequency) *value = 777;
        }
        void OnDesignerChanged(IORVTechUtilityDesigner*) override { ++changes; }
        int changes = 0;
    } client;
    // Declared after the client, and so destroyed before it: the designer's pointer stays valid
    // throughout.
    Peq peq({2, 4, 1});
    peq.SetClient(&client);
    peq.ResetToDefaults();
    // Two bands of five controls, one notice for each.
    EXPECT_EQ(client.changes, 10);

    ControlValue value;
    peq.GetControl(Peq::kFrequency, &value);
    EXPECT_EQ(value.AsInt(), 777);
    EXPECT_STREQ(attribute(peq, 7, AttrLabel).AsText(), "PEQ Band 1 Gain");
    EXPECT_EQ(attribute(peq, 7, AttrGroup).AsInt(), 5);
}

TEST(Designers, AnyValueGivesStableFiltersThatCannotOverflow) {
    Peq peq({12, 0, 0});
    HpfLpf highPass(kHighPass);
    set(highPass, HpfLpf::kOrder, 6);
    for (const int rate : kRates) {
        // Covers both ends of the integer range, the lowest frequencies and the last whole hertz
        // below half the rate.
        for (const int hz : {INT_MIN, 0, 1, 2, 3, 200, rate / 2 - 1, INT_MAX}) {
            set(highPass, HpfLpf::kFrequency, hz);
            EXPECT_TRUE(isStableCascade(design(highPass, rate).data(), 3)) << hz;

            for (const BandType type : {kBandPeaking, kBandLowShelf, kBandHighShelf}) {
                for (const auto& [gain, q] :
                     {std::pair{1e9f, 1e9f}, {-1e9f, 1e9f}, {24.0f, 1e9f}, {1e9f, -1.0f}}) {
                    // Equal bands stack their gains, the hardest case for overflow: twelve at 24
                    // dB ask for 288 dB, a factor of about 2.5e14.
                    for (int band = 0; band < 12; ++band) setBand(peq, band, type, hz, gain, q);
                    const std::vector<float> block = design(peq, rate);
                    SCOPED_TRACE(testing::Message() << rate << " " << hz << " " << type << " " << gain);
                    EXPECT_TRUE(isStableCascade(block.data(), 12));
                    // 16 is also the limit that Process puts on input samples, so the noise is as
                    // loud as real input can get.
                    EXPECT_TRUE(allFinite(filtered(block, noise(2000, 16.0f))));
                }
            }
        }
    }
}

TEST(Designers, FitValuesAreNotMoved) {
    for (const int rate : kRates) {
        for (const float hz : {12.0f, 17.142857f, 20.0f, 500.0f, 15000.0f}) {
            // Compared exactly: a cutoff that already gives a stable filter must come back without
            // any rounding.
            EXPECT_EQ(NearestStableCutoff(orv_design_butterworthHighpass, 10, rate, hz), hz);
            EXPECT_EQ(NearestStableBand({kBandLowShelf, hz, 16.0f, 12.0f, 0}, rate).freqHz, hz);
        }
        // A negative cutoff is not usable and has to move, ending near the bottom of the range and
        // not at some arbitrary frequency.
        EXPECT_LT(NearestStableCutoff(orv_design_butterworthLowpass, 4, rate, -50.0f), 12.0f);
    }
}

}  // namespace
}  // namespace orv::test
