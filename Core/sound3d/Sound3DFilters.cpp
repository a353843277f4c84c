// The filters that a 3D utility designs for its chain.

#include <string_view>

#include "orv_design/butterworth.h"
#include "sound3d/Sound3DUtility.h"

namespace orv {
namespace {

// What a host is offered of the designers' ranges.
constexpr float kMinPeqQ = 0.5f;
constexpr std::int32_t kMaxHighPassHz = 500;

constexpr int kSpaceHpfOrder = 2;

}  // namespace

// value arrives with the designer's own answer and is changed in place; an attribute or control
// that no branch picks out passes unchanged.
void Sound3DUtility::AdjustDesignerAttribute(IORVTechUtilityDesigner* designer, std::int32_t local,
                                             std::int32_t attribute, ControlValue* value) {
    using Peq = ORVTechUtilityDesignerPeq;
    using HighPass = ORVTechUtilityDesignerHpfLpf;
    const bool isPeq = designer == &m_leftPeq || designer == &m_rightPeq;
    const std::string side = !isPeq ? "" : designer == &m_leftPeq ? "Left " : "Right ";

    // BuildLockList finds the right EQ's controls by the "Right " put in here, so new wording has
    // to change in both places.
    if (attribute == AttrLabel) {
        *value = ControlValue(side + value->AsText());
    } else if (attribute == AttrKey) {
        *value = ControlValue(m_product.keyPrefix + side + value->AsText());
    } else if (attribute == AttrMin && isPeq && local % Peq::kControlsPerBand == Peq::kQ) {
        *value = kMinPeqQ;
    } else if (attribute == AttrMax && !isPeq && m_highPass.ControlAt(local) == HighPass::kFrequency) {
        *value = kMaxHighPassHz;
    }
}

// No call to the chain follows a design, as the holder's blocks are what it reads. While the EQs
// are linked, a left change is copied across and a right change is passed over, so the right block
// keeps the left's coefficients.
void Sound3DUtility::OnDesignerChanged(IORVTechUtilityDesigner* designer) {
    if (designer == &m_highPass) {
        DesignInto(m_highPass, m_dsp->highPass);
    } else if (designer == &m_leftPeq) {
        DesignInto(m_leftPeq, m_dsp->peqLeft);
        if (m_peqLinked) CopyLeftPeqToRight();
    } else if (designer == &m_rightPeq && !m_peqLinked) {
        DesignInto(m_rightPeq, m_dsp->peqRight);
    }
}

// The left EQ goes before the right: when they are linked, its call also fills the right block,
// and the right call then does nothing.
void Sound3DUtility::DesignFilters() {
    OnDesignerChanged(&m_highPass);
    OnDesignerChanged(&m_leftPeq);
    OnDesignerChanged(&m_rightPeq);
    DesignCustomSizes();
    DesignCustomSpaceHpf();
}

void Sound3DUtility::DesignInto(IORVTechUtilityDesigner& designer, std::span<float> block) const {
    auto bytes = static_cast<std::uint32_t>(block.size_bytes());
    designer.Design(kFloat32Format.bitsPerSample, kDesignFloat, m_sampleRate, block.data(), &bytes);
}

// Indices are appended in rising order, which the binary search in MyGetControlState needs.
// Nothing clears the list, so this runs once, after the designers are added.
void Sound3DUtility::BuildLockList() {
    for (std::int32_t index = 0; index < GetControlCount(); ++index) {
        ControlValue value;
        GetControlAttribute(index, AttrLabel, &value);
        const std::string_view label = value.AsText();
        const auto holds = [&](const char* word) { return label.find(word) != std::string_view::npos; };
        if (holds("Right") && holds("PEQ")) m_lockList.push_back(index);
    }
}

UtilityStatus Sound3DUtility::UpdatePeqLink(bool* changed) {
    const bool linked = m_linkPeqSwitch != 0;
    if (linked == m_peqLinked) return kUtilityOk;
    m_peqLinked = linked;
    // Linking overwrites the right bands, and unlinking leaves them with the copied values. Both
    // report a change, since the state of the right controls differs afterwards.
    if (linked) CopyLeftPeqToRight();
    *changed = true;
    return kUtilityOk;
}

void Sound3DUtility::CopyLeftPeqToRight() {
    m_rightPeq.CopyBandsFrom(&m_leftPeq);
    // The finished coefficients are copied, not designed again, so peqLeft must be up to date by
    // now.
    m_dsp->peqRight = m_dsp->peqLeft;
}

void Sound3DUtility::DesignCustomSizes() {
    DesignStableCustomSize(m_sampleRate, &m_customSizeCoefs, static_cast<float>(m_customAudioHz),
                           static_cast<float>(m_customAnalysisHz));
    m_dsp->SetLrhdCustomCoefs(m_customSizeCoefs);
}

/// A frequency that the rate cannot carry leaves the last filter in place.
void Sound3DUtility::DesignCustomSpaceHpf() {
    m_customSpaceHpfHz = std::max(m_customSpaceHpfHz, kMinCustomHz);
    DesignStableButterworth(orv_design_butterworthHighpass, kSpaceHpfOrder, m_sampleRate,
                            m_customSpaceHpf.data(), static_cast<float>(m_customSpaceHpfHz));
    m_dsp->SetCustomSpaceHpf(m_customSpaceHpf);
}

}  // namespace orv
