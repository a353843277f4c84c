#include "designers/ORVTechUtilityDesignerHpfLpf.h"

#include <algorithm>
#include <string>

#include "orv_design/butterworth.h"
#include "orv_design/fixed_point.h"

namespace orv {
namespace {

constexpr std::int32_t kDefaultOrder = 2;

std::vector<ControlDescriptor> DescribeFilter(const HpfLpfConfig& config) {
    std::vector<ControlDescriptor> controls;
    const auto add = [&](const char* name, std::int32_t min, std::int32_t max, std::int32_t defaultValue,
                         std::uint32_t flags) {
        const std::string label = std::string(config.filterType == kDesignerLowPass ? "LPF " : "HPF ") + name;
        controls.push_back({label, "DSGN-" + label, config.group, min, max, 1, defaultValue, flags});
    };
    if (!config.hideEnable) add("Enable", 0, 1, 1, ControlFlagToggle);
    add("Frequency", config.minFreqHz, config.maxFreqHz, config.defaultFreqHz, ControlFlagCustomSetting);
    add("Order", 1, static_cast<std::int32_t>(config.maxOrder), kDefaultOrder, 0);
    return controls;
}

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
      m_state{true, config.defaultFreqHz, std::min<std::int32_t>(config.maxOrder, kDefaultOrder)} {}

void ORVTechUtilityDesignerHpfLpf::Store(std::int32_t local, const ControlValue& value) {
    switch (ControlAt(local)) {
    case kEnable: m_state.enable = value.AsInt() != 0; break;
    case kFrequency: m_state.frequencyHz = value.AsInt(); break;
    default: m_state.order = value.AsInt(); break;
    }
}

ControlValue ORVTechUtilityDesignerHpfLpf::Load(std::int32_t local) const {
    switch (ControlAt(local)) {
    case kEnable: return m_state.enable ? 1 : 0;
    case kFrequency: return m_state.frequencyHz;
    default: return m_state.order;
    }
}

int ORVTechUtilityDesignerHpfLpf::Order() const {
    return std::min<int>(std::max(m_state.order, 1), m_config.maxOrder);
}

int ORVTechUtilityDesignerHpfLpf::BlockOrder() const {
    return m_config.fixedSize ? static_cast<int>(m_config.maxOrder) : Order();
}

float ORVTechUtilityDesignerHpfLpf::CutoffHz(int sampleRate) const {
    const int maxHz = sampleRate / 2 - sampleRate / 200;
    return static_cast<float>(std::min(m_state.frequencyHz, maxHz));
}

ButterworthDesign ORVTechUtilityDesignerHpfLpf::Butterworth() const {
    return m_config.filterType == kDesignerLowPass ? orv_design_butterworthLowpass
                                                   : orv_design_butterworthHighpass;
}

UtilityStatus ORVTechUtilityDesignerHpfLpf::DesignFloat(int sampleRate, std::span<float> block) const {
    FillWithIdentity(block);
    if (!m_state.enable) return kUtilityOk;

    // The design's closing gain falls on a word that belongs to whatever follows it in the block.
    float& wordBehind = block[sectionsForOrder(Order()) * kBiquadFloats];
    const float kept = wordBehind;
    const DspStatus status =
        DesignStableButterworth(Butterworth(), Order(), sampleRate, block.data(), CutoffHz(sampleRate));
    wordBehind = kept;
    return status;
}

UtilityStatus ORVTechUtilityDesignerHpfLpf::DesignFixedPoint(CoefFormat format, int sampleRate, void* out,
                                                             void* work) const {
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
