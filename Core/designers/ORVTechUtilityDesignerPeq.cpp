#include "designers/ORVTechUtilityDesignerPeq.h"

#include <algorithm>
#include <string>

#include "designers/StableDesign.h"
#include "orv_design/fixed_point.h"

namespace orv {
namespace {

std::vector<ControlDescriptor> DescribeBands(const PeqConfig& config) {
    const std::vector<EnumItem> types{{"Traditional", "DSGN-Traditional", kBandPeaking},
                                      {"Low Shelf", "DSGN-Low Shelf", kBandLowShelf},
                                      {"High Self", "DSGN-High Shelf", kBandHighShelf}};
    std::vector<ControlDescriptor> controls;
    controls.reserve(config.bandCount * ORVTechUtilityDesignerPeq::kControlsPerBand);
    for (std::uint32_t band = 0; band < config.bandCount; ++band) {
        const std::uint32_t group = config.group + (config.groupPerBand ? band : 0);
        const auto add = [&](const char* name, auto min, auto max, auto step, auto defaultValue,
                             std::uint32_t flags) {
            const std::string text = " Band " + std::to_string(band) + " " + name;
            controls.push_back({"PEQ" + text, "DSGN-Peq" + text, group, min, max, step, defaultValue, flags});
        };
        add("Enable", 0, 1, 1, 0, ControlFlagToggle);
        add("Frequency", 20, 20000, 1, 200, ControlFlagCustomSetting);
        add("Gain", -12.0f, 12.0f, 0.1f, 0.0f, ControlFlagDecibels);
        add("Q Factor", 0.25f, 16.0f, 0.01f, 1.0f, 0);
        add("Type", 0, 0, 0, 0, 0);
        controls.back().items = types;
    }
    return controls;
}

/// A band that the rate cannot carry loses its gain, and none may be wider than fits below half the rate.
BiquadBandSpec Sanitised(const PeqBand& band, int sampleRate) {
    BiquadBandSpec spec = band.spec;
    const int maxHz = sampleRate / 2 - 1;
    if (spec.freqHz > static_cast<float>(maxHz)) {
        spec.freqHz = static_cast<float>(maxHz);
        // Flat at this frequency, its poles would hold what the section last heard as an endless whistle.
        spec.type = kBandGain;
    }
    const float minQ = std::max(spec.freqHz, 0.0f) * 4.0f / (1.5f * static_cast<float>(sampleRate)) + 0.02f;
    spec.q = std::max(minQ, spec.q);
    if (!band.enable) spec.type = kBandGain;
    if (spec.type != kBandGain) return NearestStableBand(spec, sampleRate);
    spec.gainDb = 0.0f;
    return spec;
}

}  // namespace

ORVTechUtilityDesignerPeq::ORVTechUtilityDesignerPeq(const PeqConfig& config)
    : DesignerBase(DescribeBands(config), kUtilityOutOfRange), m_bands(config.bandCount) {}

UtilityStatus ORVTechUtilityDesignerPeq::Design(std::uint32_t bits, std::uint16_t format,
                                                std::uint32_t sampleRate, void* out, std::uint32_t* ioSize) {
    return m_bands.empty() ? kUtilityNoBands : DesignerBase::Design(bits, format, sampleRate, out, ioSize);
}

bool ORVTechUtilityDesignerPeq::CopyBandsFrom(const ORVTechUtilityDesignerPeq* other) {
    if (!other || other->m_bands.size() != m_bands.size()) return false;
    m_bands = other->m_bands;
    return true;
}

void ORVTechUtilityDesignerPeq::Store(std::int32_t local, const ControlValue& value) {
    PeqBand& band = m_bands[local / kControlsPerBand];
    switch (local % kControlsPerBand) {
    case kEnable: band.enable = value.AsInt() != 0; break;
    case kFrequency: band.spec.freqHz = static_cast<float>(value.AsInt()); break;
    case kGain: band.spec.gainDb = value.AsFloat(); break;
    case kQ: band.spec.q = value.AsFloat(); break;
    default: band.spec.type = value.AsInt(); break;
    }
}

ControlValue ORVTechUtilityDesignerPeq::Load(std::int32_t local) const {
    const PeqBand& band = m_bands[local / kControlsPerBand];
    switch (local % kControlsPerBand) {
    case kEnable: return band.enable ? 1 : 0;
    case kFrequency: return TruncateToInt(band.spec.freqHz + 0.5f);
    case kGain: return band.spec.gainDb;
    case kQ: return band.spec.q;
    default: return band.spec.type;
    }
}

std::vector<BiquadBandSpec> ORVTechUtilityDesignerPeq::SanitisedBands(int sampleRate) const {
    std::vector<BiquadBandSpec> specs;
    specs.reserve(m_bands.size());
    for (const PeqBand& band : m_bands) specs.push_back(Sanitised(band, sampleRate));
    return specs;
}

UtilityStatus ORVTechUtilityDesignerPeq::DesignFloat(int sampleRate, std::span<float> block) const {
    const std::vector<BiquadBandSpec> bands = SanitisedBands(sampleRate);
    const BiquadDesignRequest request{BlockSections(), bands.data(), sampleRate};
    return orv_design_biquadCascade(&request, block.data());
}

UtilityStatus ORVTechUtilityDesignerPeq::DesignFixedPoint(CoefFormat format, int sampleRate, void* out,
                                                          void* work) const {
    const std::vector<BiquadBandSpec> bands = SanitisedBands(sampleRate);
    const BiquadDesignRequest request{BlockSections(), bands.data(), sampleRate};
    if (format == CoefFormat::kFixed16) {
        return orv_design_peq16(&request, static_cast<std::int16_t*>(out), work);
    }
    const auto design = format == CoefFormat::kFixed24 ? orv_design_peq24 : orv_design_peq32;
    return design(&request, static_cast<std::int32_t*>(out), work);
}

}  // namespace orv
