// The parametric EQ's designer: five controls and one biquad for each band.
#pragma once

#include "designers/DesignerBase.h"
#include "orv_design/bands.h"

namespace orv {

struct PeqConfig {
    std::uint32_t bandCount;
    std::uint32_t group;
    std::uint32_t groupPerBand;  ///< Non-zero: each further band takes the next group.
};

/// A band as the design functions take it, and whether it is heard.
struct PeqBand : BiquadBandSpec {
    constexpr PeqBand() : BiquadBandSpec{kBandGain, 1000.0f, 1.0f, 0.0f, 0} {}

    bool enable = false;
};

class ORVTechUtilityDesignerPeq final : public DesignerBase {
public:
    /// A band's controls, in the order of their indices.
    enum BandControl { kEnable, kFrequency, kGain, kQ, kType, kControlsPerBand };

    explicit ORVTechUtilityDesignerPeq(const PeqConfig& config);

    /// `kUtilityNoBands` when there are none.
    UtilityStatus Design(std::uint32_t bits, std::uint16_t format, std::uint32_t sampleRate, void* out,
                         std::uint32_t* ioSize) override;

    /// False when the two differ in their number of bands. The client is not told.
    bool CopyBandsFrom(const ORVTechUtilityDesignerPeq* other);

private:
    void Store(std::int32_t local, const ControlValue& value) override;
    [[nodiscard]] ControlValue Load(std::int32_t local) const override;
    [[nodiscard]] int BlockSections() const override { return static_cast<int>(m_bands.size()); }
    UtilityStatus DesignFloat(int sampleRate, std::span<float> block) override;
    UtilityStatus DesignFixedPoint(CoefFormat format, int sampleRate, void* out, void* work) override;

    /// Fills `m_designed`.
    [[nodiscard]] BiquadDesignRequest SanitisedBands(int sampleRate);

    std::vector<PeqBand> m_bands;
    /// The bands as the rate lets them be designed, kept here so that a design needs no memory.
    std::vector<BiquadBandSpec> m_designed;
};

}  // namespace orv
