// The designer of a Butterworth high-pass or low-pass: enable, frequency and order.
#pragma once

#include <array>

#include "designers/DesignerBase.h"
#include "designers/DesignerField.h"
#include "designers/StableDesign.h"

namespace orv {

enum HpfLpfFilterType : std::uint32_t { kDesignerHighPass = 0, kDesignerLowPass = 1 };

struct HpfLpfConfig {
    std::uint32_t maxOrder;
    bool fixedSize;   ///< The block is sized for `maxOrder`; a lower order fills it with identity sections.
    bool hideEnable;  ///< The owner switches the filter, so there is no Enable control.
    std::uint32_t filterType;  ///< Anything but `kDesignerLowPass` is a high-pass.
    std::uint32_t group;
    std::int32_t minFreqHz, maxFreqHz, defaultFreqHz;
};

struct HpfLpfState {
    bool enable;
    std::int32_t frequencyHz;
    std::int32_t order;
};

/// The fixed-point formats fill the whole block with one design and do not look at Enable.
class ORVTechUtilityDesignerHpfLpf final : public DesignerBase {
public:
    enum Control { kEnable, kFrequency, kOrder, kControlCount };
    using Rows = std::array<DesignerRow<HpfLpfState>, kControlCount>;

    explicit ORVTechUtilityDesignerHpfLpf(const HpfLpfConfig& config);

    [[nodiscard]] std::int32_t ControlAt(std::int32_t local) const {
        return m_config.hideEnable ? local + 1 : local;
    }

private:
    void Store(std::int32_t local, const ControlValue& value) override;
    [[nodiscard]] ControlValue Load(std::int32_t local) const override;
    [[nodiscard]] int BlockSections() const override { return sectionsForOrder(BlockOrder()); }
    UtilityStatus DesignFloat(int sampleRate, std::span<float> block) override;
    UtilityStatus DesignFixedPoint(CoefFormat format, int sampleRate, void* out, void* work) override;

    [[nodiscard]] int Order() const;
    [[nodiscard]] int BlockOrder() const;
    [[nodiscard]] float CutoffHz(int sampleRate) const;
    [[nodiscard]] ButterworthDesign Butterworth() const;

    HpfLpfConfig m_config;
    HpfLpfState m_state;
    Rows m_rows;  ///< Enable's too, when it is not exposed.
};

}  // namespace orv
