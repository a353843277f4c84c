/*
 * Presents one Butterworth high-pass or low-pass as a short table of controls and turns the stored
 * values into coefficients. Values are stored unchecked; order and cutoff are limited only when a
 * design reads them, and the cutoff is then moved to the nearest that gives a stable filter. Float
 * designs are laid over a block of identity sections, while fixed-point designs fill the block by
 * themselves.
 */
#include "designers/ORVTechUtilityDesignerHpfLpf.h"

#include <algorithm>
#include <string>

#include "orv_design/butterworth.h"
#include "orv_design/fixed_point.h"

namespace orv {
namespace {

constexpr std::int32_t kDefaultOrder = 2;

// The rows stand in the order of the `Control` enum, because `Store` and `Load` pick a row by that
// number.
ORVTechUtilityDesignerHpfLpf::Rows FilterRows(const HpfLpfConfig& config) {
    const auto maxOrder = static_cast<std::int32_t>(config.maxOrder);
    return {{{"Enable", 0, 1, 1, 1, ControlFlagToggle, &HpfLpfState::enable},
             {"Frequency", config.minFreqHz, config.maxFreqHz, 1, config.defaultFreqHz,
              ControlFlagCustomSetting, &HpfLpfState::frequencyHz},
             {"Order", 1, maxOrder, 1, kDefaultOrder, 0, &HpfLpfState::order}}};
}

// Builds its own rows, since the base class needs the table before `m_rows` exists. A hidden
// Enable is dropped from this table but not from `m_rows`, which is why `ControlAt` adds one:
// local 0 is then Frequency, row 1. For a low-pass that row gets the label "LPF Frequency" and the
// key "DSGN-LPF Frequency".
std::vector<ControlDescriptor> DescribeFilter(const HpfLpfConfig& config) {
    const std::array rows = FilterRows(config);
    std::vector<ControlDescriptor> controls;
    for (const DesignerRow<HpfLpfState>& row : std::span(rows).subspan(config.hideEnable ? 1 : 0)) {
        const std::string label =
            std::string(config.filterType == kDesignerLowPass ? "LPF " : "HPF ") + row.name;
        controls.push_back(row.Described(label, "DSGN-" + label, config.group));
    }
    return controls;
}

// An identity section is all zeros but for a leading 1. `block` must not be empty, as its last
// word is written too.
void FillWithIdentity(std::span<float> block) {
    std::ranges::fill(block, 0.0f);
    for (std::size_t section = 0; section < block.size() / kBiquadFloats; ++section) {
        block[section * kBiquadFloats] = 1.0f;
    }
    block.back() = 1.0f;
}

}  // namespace

ORVTechUtilityDesignerHpfLpf::ORVTechUtilityDesignerHpfLpf(const HpfLpfConfig& config)
    : DesignerBase(DescribeFilter(config), kUtilityUnsupported),
      m_config(config),
      m_state{true, config.defaultFreqHz, std::min<std::int32_t>(config.maxOrder, kDefaultOrder)},
      m_rows(FilterRows(config)) {}

void ORVTechUtilityDesignerHpfLpf::Store(std::int32_t local, const ControlValue& value) {
    m_rows[ControlAt(local)].field.Store(m_state, value);
}

ControlValue ORVTechUtilityDesignerHpfLpf::Load(std::int32_t local) const {
    return m_rows[ControlAt(local)].field.Load(m_state);
}

// The stored order may be any integer. With a `maxOrder` of 4, a 0 becomes 1 and a 9 becomes 4.
int ORVTechUtilityDesignerHpfLpf::Order() const {
    return std::min<int>(std::max(m_state.order, 1), m_config.maxOrder);
}

int ORVTechUtilityDesignerHpfLpf::BlockOrder() const {
    return m_config.fixedSize ? static_cast<int>(m_config.maxOrder) : Order();
}

float ORVTechUtilityDesignerHpfLpf::CutoffHz(int sampleRate) const {
    // Whole-number arithmetic: at 48000 the limit is 24000 - 240 = 23760 Hz. There is no lower
    // limit here; the stability search starts from 1 Hz when the cutoff is zero or negative.
    const int maxHz = sampleRate / 2 - sampleRate / 200;
    return static_cast<float>(std::min(m_state.frequencyHz, maxHz));
}

ButterworthDesign ORVTechUtilityDesignerHpfLpf::Butterworth() const {
    return m_config.filterType == kDesignerLowPass ? orv_design_butterworthLowpass
                                                   : orv_design_butterworthHighpass;
}

UtilityStatus ORVTechUtilityDesignerHpfLpf::DesignFloat(int sampleRate, std::span<float> block) {
    FillWithIdentity(block);
    // Switched off, the filter is the identity block just written.
    if (!m_state.enable) return kUtilityOk;

    // The design's closing gain falls on a word that belongs to whatever follows it in the block.
    float& wordBehind = block[sectionsForOrder(Order()) * kBiquadFloats];
    // With `fixedSize` and a lower order, this word is the leading 1 of the next identity section.
    // Left overwritten, it would make that section scale the signal.
    const float kept = wordBehind;
    const DspStatus status =
        DesignStableButterworth(Butterworth(), Order(), sampleRate, block.data(), CutoffHz(sampleRate));
    wordBehind = kept;
    return status;
}

UtilityStatus ORVTechUtilityDesignerHpfLpf::DesignFixedPoint(CoefFormat format, int sampleRate, void* out,
                                                             void* work) {
    // With `fixedSize` this is `maxOrder`, so the Order control does not shape a fixed-point
    // design.
    const int order = BlockOrder();
    const auto cutoffHz = NearestStableCutoff(Butterworth(), order, sampleRate, CutoffHz(sampleRate));
    if (!cutoffHz) return kUtilityOutOfRange;

    const int type = m_config.filterType == kDesignerLowPass ? kHpfLpfLowPass : kHpfLpfHighPass;
    if (format == CoefFormat::kFixed16) {
        return orv_design_hpfLpf16(order, sampleRate, type, static_cast<std::int16_t*>(out), work, *cutoffHz);
    }
    const auto design = format == CoefFormat::kFixed24 ? orv_design_hpfLpf24 : orv_design_hpfLpf32;
    return design(order, sampleRate, type, static_cast<std::int32_t*>(out), work, *cutoffHz);
}

}  // namespace orv
