/*
 * Carries a host's calls through to the chain that m_dsp holds. A product fills m_table and then
 * calls Assemble, which sets m_dsp; the chain cannot be used before that. MyInit brings the chain
 * to a sample rate and designs its filters, and MyProcess runs one block. Control access goes
 * through the holder's record, read from the chain first, and a new value is applied only if its
 * table row accepts it.
 */
#include "sound3d/Sound3DUtility.h"

#include <algorithm>
#include <string_view>

namespace orv {
namespace {

std::uint8_t GetTechVersion(std::int32_t index) { return versionByte({1, 0, 0, 0}, index); }

}  // namespace

Sound3DUtility::Sound3DUtility(const Sound3DProduct& product)
    : m_product(product),
      m_table(product.keyPrefix),
      m_leftPeq({kSound3DPeqBands, kGroupPeqLeft, 0}),
      m_rightPeq({kSound3DPeqBands, kGroupPeqRight, 0}),
      m_highPass({.maxOrder = static_cast<std::uint32_t>(product.maxHpfOrder),
                  .fixedSize = true,
                  .hideEnable = true,
                  .filterType = kDesignerHighPass,
                  .group = kGroupHighPass,
                  .minFreqHz = 20,
                  .maxFreqHz = 20000,
                  .defaultFreqHz = 60}) {
    SetProcessInfo({.name = product.name,
                    .shortName = product.shortName,
                    .techVersion = VersionText(GetTechVersion),
                    .libVersion = VersionText(product.getLibVersion),
                    .inputChannels = kSpeakerChannels,
                    .outputChannels = kSpeakerChannels,
                    .blockSize = kSpeakerBlockFrames,
                    .internalBlockSize = kSpeakerBlockFrames});
    for (const std::int32_t rate : kSpeakerRates) AddSampleRate(rate);
}

void Sound3DUtility::Assemble(Sound3DDspHolder& dsp) {
    m_dsp = &dsp;
    // The rows come before the designers because MySetControl and MyGetControl use the index
    // directly as a row number. With 80 rows, index 80 is the high-pass designer's first control.
    AddControls(m_table.Rows(), &ControlRow::descriptor);
    for (DesignerBase* designer : std::array<DesignerBase*, 3>{&m_highPass, &m_leftPeq, &m_rightPeq}) {
        designer->SetClient(this);
        AddDesigner(*designer);
    }
    BuildLockList();
    ResetToDefaults();
}

UtilityStatus Sound3DUtility::MyInit(std::int32_t sampleRate, bool* changed) {
    *changed = false;
    m_customAudioHz = m_customAnalysisHz = m_customSpaceHpfHz = kMinCustomHz;
    m_sampleRate = sampleRate;
    const DspStatus status = m_dsp->Init(sampleRate);
    // Only this status ends the call early; after another failure the filters are still designed
    // and the status is returned at the end.
    if (status == kDspUnsupported) return status;
    DesignFilters();
    SetCurrentBlockSize(kSpeakerBlockFrames);
    return status;
}

UtilityStatus Sound3DUtility::MyProcess(const AudioBuffer* in, AudioBuffer* out) {
    if (!IsSpeakerBlock(*in) || !IsSpeakerBlock(*out)) return kUtilityUnsupported;
    m_dsp->Process(FrontPair(*in), FrontPair(*out));
    return kUtilityOk;
}

UtilityStatus Sound3DUtility::MySetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    *changed = false;
    // ApplyControls hands over the whole record, so a word that the chain refused earlier has to
    // be replaced first, or it would be offered again.
    m_dsp->ReadControls();
    if (const UtilityStatus status = m_table.Rows()[index].Set(*value, changed)) return status;
    m_dsp->ApplyControls();
    return kUtilityOk;
}

UtilityStatus Sound3DUtility::MyGetControl(std::int32_t index, ControlValue* out) {
    m_dsp->ReadControls();
    return m_table.Rows()[index].Get(out);
}

std::int32_t Sound3DUtility::MyGetControlState(std::int32_t index) {
    const bool locked = m_peqLinked && std::ranges::binary_search(m_lockList, index);
    return locked || m_table.IsWithoutEffect(index) ? kControlWithoutEffect : kControlActive;
}

bool Sound3DUtility::MyGetGroupName(std::int32_t group, char* out) {
    // In the order of Sound3DGroup: 9 is kGroupPeqLeft and gives "ActiveEQ Left". A shorter list
    // would still compile, with empty names at the end.
    const std::array<std::string_view, kGroupCount> names{
        "Main",         "Levela HD",     "Vocaro",         m_product.zapGroupName,
        "AMHD/NV3D",    "NVHP",          "GraphicEQ/Tone", "Common (LRHD/Shn)",
        "HPF",          "ActiveEQ Left", "ActiveEQ Right", "Master Volume",
        "Hard Limiter", "Advanced Gain"};
    const bool known = group >= 0 && group < std::ssize(names);
    // An unknown group still writes text. out carries no length, so the caller's buffer must take
    // the longest name and its terminator.
    const std::string_view name = known ? names[group] : "Unknown";
    *std::ranges::copy(name, out).out = '\0';
    return known;
}

UtilityStatus Sound3DUtility::ChooseMainTech(std::int32_t tech, bool* changed) {
    *changed = true;
    m_mainTech = tech;
    // ApplyMainTech sends the word in the controls record, not tech, so the record has to hold the
    // choice by now. A negative choice is only remembered.
    if (tech >= 0) m_dsp->ApplyMainTech();
    return kUtilityOk;
}

/// The level is never measured higher up than the bass is enhanced. Only the custom size, when it is
/// the new value, escapes the comparison.
UtilityStatus Sound3DUtility::KeepSizesInOrder(const LrhdGroup& lrhd, std::int32_t& newSize,
                                               std::int32_t otherSize) {
    if (newSize == kLrhdSizeCustom || lrhd.analysisSize <= lrhd.audioSize) return kUtilityOk;
    newSize = otherSize;
    // Sent from here because MySetControl returns on a failing status before it reaches
    // ApplyControls. With audio size 2, a new analysis size of 3 goes back to 2.
    m_dsp->ApplyLrhdControls();
    return kUtilityUnsupported;
}

UtilityStatus Sound3DUtility::AcceptCustomSize(std::int32_t& newSizeHz, std::int32_t otherSizeHz) {
    if (m_customAnalysisHz > m_customAudioHz) {
        if (!m_product.keepsRefusedCustomSize) newSizeHz = otherSizeHz;
        return kUtilityUnsupported;
    }
    // The floor comes after the comparison: analysis 5 with audio 100 is accepted and becomes 20,
    // while analysis 300 with audio 200 is refused above.
    newSizeHz = std::max(newSizeHz, kMinCustomHz);
    DesignCustomSizes();
    return kUtilityOk;
}

}  // namespace orv
