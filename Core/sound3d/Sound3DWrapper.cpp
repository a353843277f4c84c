/*
 * Stands in front of an inner utility and answers a host in its place. Control indices below
 * ExposedCount() are translated through m_indexMap; those from there on are rows of m_ownControls,
 * whose actions reach the inner utility through SetInner. Audio goes through the inner utility
 * first and is then scaled for each channel. Wrap has to come before any other use, as it sets
 * m_inner and fills both sets of controls.
 */
#include "sound3d/Sound3DWrapper.h"

#include "framework/UtilityQueries.h"
#include "orv_common/kernels.h"

namespace orv {

void Sound3DWrapper::Wrap(Sound3DUtility& inner) {
    m_inner = &inner;
    CopyProcessInfo();

    std::vector<ControlDescriptor> controls = ExposeInnerControls();
    AddOwnControls();
    // The wrapper's own rows go behind the exposed ones, the split that MySetControl and
    // MyGetControl rely on.
    for (const ControlRow& row : m_ownControls.Rows()) controls.push_back(row.descriptor);
    AddControls(controls);
}

void Sound3DWrapper::CopyProcessInfo() {
    const auto number = [&](ProcessInfoId id) { return InfoOf(*m_inner, id).AsInt(); };
    SetProcessInfo({m_product.name, m_product.shortName, InfoOf(*m_inner, InfoTechVersion).AsText(),
                    InfoOf(*m_inner, InfoLibVersion).AsText(), number(InfoInputChannels),
                    number(InfoOutputChannels), number(InfoReserved7), number(InfoBlockSize),
                    number(InfoInternalBlockSize), number(InfoReserved11)});
    SetCurrentBlockSize(number(InfoCurrentBlockSize));

    std::uint32_t rate = 0;
    for (std::int32_t position = 0; m_inner->GetSampleRate(position, &rate); ++position) AddSampleRate(rate);
    SampleFormat format{};
    for (std::int32_t position = 0; m_inner->GetFormat(position, &format); ++position) AddFormat(format);
}

void Sound3DWrapper::ResetToDefaults() {
    for (const InnerPreset& preset : m_presets) SetInner(preset.controlIndex, preset.value);
}

UtilityStatus Sound3DWrapper::MyInit(std::int32_t sampleRate, bool* changed) {
    const UtilityStatus status = m_inner->Init(sampleRate, changed);
    // The inner Init sets this size, so it is read afterwards. The presets follow whatever the
    // status was.
    SetCurrentBlockSize(InfoOf(*m_inner, InfoCurrentBlockSize).AsInt());
    ResetToDefaults();
    return status;
}

UtilityStatus Sound3DWrapper::MyProcess(const AudioBuffer* in, AudioBuffer* out) {
    if (const UtilityStatus status = m_inner->Process(in, out)) return status;

    // With the chain off, or with fewer than two output channels, the gains are left out and the
    // block stays as the inner utility made it.
    if (!m_inner->IsChainEnabled() || out->channels < m_outputGains.size()) return kUtilityOk;
    for (std::size_t channel = 0; channel < m_outputGains.size(); ++channel) {
        applyGain(out->channelData[channel], static_cast<int>(out->frames), m_outputGains[channel].linear);
    }
    return kUtilityOk;
}

UtilityStatus Sound3DWrapper::MySetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    *changed = false;
    // With 90 exposed controls, index 92 is own row 2.
    if (index >= ExposedCount()) return m_ownControls.Rows()[index - ExposedCount()].Set(*value, changed);

    ControlValue forInner = *value;
    if (ScaledLevel* scaled = LevelFor(m_indexMap[index])) {
        // The level is kept as the host gave it, so a later change of ceiling or boost starts from
        // that and not from a scaled value.
        scaled->level = value->AsFloat();
        forInner = scaled->Effective();
    }
    return m_inner->SetControl(m_indexMap[index], &forInner, changed);
}

UtilityStatus Sound3DWrapper::MyGetControl(std::int32_t index, ControlValue* out) {
    if (index >= ExposedCount()) return m_ownControls.Rows()[index - ExposedCount()].Get(out);

    // For a scaled level the inner utility holds the scaled value, so the host is given the stored
    // one that it set.
    const ScaledLevel* scaled = LevelFor(m_indexMap[index]);
    if (!scaled) return m_inner->GetControl(m_indexMap[index], out);
    *out = scaled->level;
    return kUtilityOk;
}

std::int32_t Sound3DWrapper::MyGetControlState(std::int32_t index) {
    return index >= 0 && index < ExposedCount() ? m_inner->GetControlState(m_indexMap[index])
                                                : kControlActive;
}

ScaledLevel* Sound3DWrapper::LevelFor(std::int32_t innerIndex) {
    // An inner index that was not found stays at -1 and so matches no exposed control.
    if (innerIndex == m_bassLevelInner) return &m_bassLevel;
    return innerIndex == m_sheenLevelInner ? &m_sheenLevel : nullptr;
}

void Sound3DWrapper::SetInner(std::int32_t innerIndex, const ControlValue& value) {
    bool changed = false;
    // Neither the status nor the change flag is passed on to the caller.
    m_inner->SetControl(innerIndex, &value, &changed);
}

void Sound3DWrapper::SetInner(std::span<const std::int32_t> innerIndices, const ControlValue& value) {
    for (const std::int32_t innerIndex : innerIndices) SetInner(innerIndex, value);
}

}  // namespace orv
