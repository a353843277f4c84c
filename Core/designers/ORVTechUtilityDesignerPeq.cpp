/*
 * Holds the bands of a parametric EQ and designs one biquad for each of them. A flat control index
 * is split into a band and a row of the shared band table, which says where the value is stored.
 * Before each design the bands are copied into `m_designed` in a form that the sample rate can
 * carry, and the float and fixed-point paths both work from that copy. The stored bands stay as
 * the host set them.
 */
#include "designers/ORVTechUtilityDesignerPeq.h"

#include <algorithm>
#include <string>

#include "designers/DesignerField.h"
#include "designers/StableDesign.h"
#include "orv_design/fixed_point.h"

namespace orv {
namespace {

using Peq = ORVTechUtilityDesignerPeq;

constexpr DesignerItem kBandTypes[] = {{"Traditional", "DSGN-Traditional", kBandPeaking},
                                       {"Low Shelf", "DSGN-Low Shelf", kBandLowShelf},
                                       {"High Self", "DSGN-High Shelf", kBandHighShelf}};

/// Each band has these controls, in this order.
constexpr DesignerRow<PeqBand> kBandRows[] = {
    {"Enable", 0, 1, 1, 0, ControlFlagToggle, &PeqBand::enable},
    {"Frequency", 20, 20000, 1, 200, ControlFlagCustomSetting, WholeHertz<PeqBand>{&PeqBand::freqHz}},
    {"Gain", -12.0f, 12.0f, 0.1f, 0.0f, ControlFlagDecibels, &PeqBand::gainDb},
    {"Q Factor", 0.25f, 16.0f, 0.01f, 1.0f, 0, &PeqBand::q},
    {"Type", 0, 0, 0, 0, 0, &PeqBand::type, kBandTypes},
};
// Checks the number of rows only; their order has to follow `BandControl` by hand.
static_assert(std::size(kBandRows) == Peq::kControlsPerBand);

// With five controls to a band, index 12 is row 12 % 5 = 2, Gain, of band 12 / 5 = 2.
// `DescribeBands` has to add the controls band by band for this to hold.
const DesignerRow<PeqBand>& RowOf(std::int32_t local) { return kBandRows[local % Peq::kControlsPerBand]; }

std::vector<ControlDescriptor> DescribeBands(const PeqConfig& config) {
    std::vector<ControlDescriptor> controls;
    controls.reserve(config.bandCount * Peq::kControlsPerBand);
    for (std::uint32_t band = 0; band < config.bandCount; ++band) {
        // With `groupPerBand` set and a first group of 3, band 2 lands in group 5; otherwise all
        // bands share group 3.
        const std::uint32_t group = config.group + (config.groupPerBand ? band : 0);
        for (const DesignerRow<PeqBand>& row : kBandRows) {
            const std::string text = " Band " + std::to_string(band) + " " + row.name;
            controls.push_back(row.Described("PEQ" + text, "DSGN-Peq" + text, group));
        }
    }
    return controls;
}

/// A band that the rate cannot carry loses its gain, and none may be wider than fits below half the rate.
BiquadBandSpec Sanitised(const PeqBand& band, int sampleRate) {
    // Copies the design part of the band, so the limits below do not reach the stored values.
    BiquadBandSpec spec = static_cast<const BiquadBandSpec&>(band);
    const int maxHz = sampleRate / 2 - 1;
    if (spec.freqHz > static_cast<float>(maxHz)) {
        spec.freqHz = static_cast<float>(maxHz);
        // Flat at this frequency, its poles would hold what the section last heard as an endless whistle.
        spec.type = kBandGain;
    }
    // The lowest Q grows with the frequency, so this has to follow the frequency limit. At 48000,
    // a band at 12000 Hz gets at least 48000 / 72000 + 0.02, about 0.69. A negative frequency
    // counts as 0 here, which keeps the result positive.
    const float minQ = std::max(spec.freqHz, 0.0f) * 4.0f / (1.5f * static_cast<float>(sampleRate)) + 0.02f;
    spec.q = std::max(minQ, spec.q);
    // A band that is off still takes up its section of the cascade, as a flat one, so the block
    // keeps its size when bands are switched.
    if (!band.enable) spec.type = kBandGain;
    if (spec.type != kBandGain) return NearestStableBand(spec, sampleRate);
    spec.gainDb = 0.0f;
    return spec;
}

}  // namespace

// Both vectors get their final size here. Each band starts with the values of the `PeqBand`
// constructor, not with the defaults in the table.
ORVTechUtilityDesignerPeq::ORVTechUtilityDesignerPeq(const PeqConfig& config)
    : DesignerBase(DescribeBands(config), kUtilityOutOfRange),
      m_bands(config.bandCount),
      m_designed(config.bandCount) {}

UtilityStatus ORVTechUtilityDesignerPeq::Design(std::uint32_t bits, std::uint16_t format,
                                                std::uint32_t sampleRate, void* out, std::uint32_t* ioSize) {
    return m_bands.empty() ? kUtilityNoBands : DesignerBase::Design(bits, format, sampleRate, out, ioSize);
}

// Equal counts are required because the control table and `m_designed` were sized for this
// designer's own bands. Only the values are copied; labels, keys and groups stay.
bool ORVTechUtilityDesignerPeq::CopyBandsFrom(const ORVTechUtilityDesignerPeq* other) {
    if (!other || other->m_bands.size() != m_bands.size()) return false;
    m_bands = other->m_bands;
    return true;
}

void ORVTechUtilityDesignerPeq::Store(std::int32_t local, const ControlValue& value) {
    RowOf(local).field.Store(m_bands[local / kControlsPerBand], value);
}

ControlValue ORVTechUtilityDesignerPeq::Load(std::int32_t local) const {
    return RowOf(local).field.Load(m_bands[local / kControlsPerBand]);
}

// The request points into `m_designed`, so it holds good only until the next call overwrites the
// bands. Starting from `m_bands` each time lets a band limited at a low rate come back in full at
// a higher one.
BiquadDesignRequest ORVTechUtilityDesignerPeq::SanitisedBands(int sampleRate) {
    std::ranges::transform(m_bands, m_designed.begin(),
                           [&](const PeqBand& band) { return Sanitised(band, sampleRate); });
    return {BlockSections(), m_designed.data(), sampleRate};
}

UtilityStatus ORVTechUtilityDesignerPeq::DesignFloat(int sampleRate, std::span<float> block) {
    const BiquadDesignRequest request = SanitisedBands(sampleRate);
    return orv_design_biquadCascade(&request, block.data());
}

UtilityStatus ORVTechUtilityDesignerPeq::DesignFixedPoint(CoefFormat format, int sampleRate, void* out,
                                                          void* work) {
    // Enable counts for the fixed-point formats too, as it is already worked into these bands.
    const BiquadDesignRequest request = SanitisedBands(sampleRate);
    if (format == CoefFormat::kFixed16) {
        return orv_design_peq16(&request, static_cast<std::int16_t*>(out), work);
    }
    const auto design = format == CoefFormat::kFixed24 ? orv_design_peq24 : orv_design_peq32;
    return design(&request, static_cast<std::int32_t*>(out), work);
}

}  // namespace orv
