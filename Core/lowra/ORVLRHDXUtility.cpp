/*
 * Ties a table of host controls to a single bass chain and runs stereo blocks through it. Each row
 * writes a field of the holder; the chain then receives the whole record or, for the speaker size,
 * a call of its own. Reads and writes of a control refresh the record from the chain first, so a
 * host sees what the chain holds. Init makes the chain new while carrying its controls over, then
 * designs the custom size for the new rate.
 */
#include "lowra/ORVLRHDXUtility.h"

#include <cstring>
#include <new>
#include <string>

#include "orv_common/kernels.h"

namespace orv {
namespace {

// GetState reports kStateBytes as the size to provide, and copies only if the whole blob fits. A
// blob larger than that would never reach a host that provided just the reported size.
static_assert(sizeof(LrhdxStateBlob) <= ORVLRHDXUtility::kStateBytes);

/// 120 Hz.
constexpr std::int32_t kStartSize = 3;

std::vector<EnumItem> SpeakerSizes() {
    std::vector<EnumItem> items;
    for (std::int32_t size = 0; size <= kLrhdxCustomSize; ++size) {
        // The preset table is read only for values below the custom size, whose name is fixed.
        const std::string name =
            size == kLrhdxCustomSize ? "Custom" : std::to_string(kLrhdxPresetSizesHz[size]) + "Hz";
        items.push_back({name, name, size});
    }
    return items;
}

}  // namespace

ORVLRHDXUtility::ORVLRHDXUtility() {
    SetProcessInfo({.name = kName,
                    .shortName = "LRHDX",
                    .techVersion = VersionText(orv_lrhdx_getTechVersion),
                    .libVersion = VersionText(orv_lrhdx_getVersion),
                    .inputChannels = kSpeakerChannels,
                    .outputChannels = kSpeakerChannels,
                    .blockSize = kSpeakerBlockFrames,
                    .internalBlockSize = kSpeakerBlockFrames});
    for (const std::int32_t rate : kSpeakerRates) AddSampleRate(rate);
    AddFormat(kFloat32Format);
    AddChainControls();
    AddCustomSizeControls();
    AddControls(m_table.Rows(), &ControlRow::descriptor);

    // The other methods use the chain without a null test, so a failed creation has to end the
    // construction here.
    if (orv_lrhdx_create(&m_holder.chain, AllocCallback, AllocatorUser()) != kDspOk) throw std::bad_alloc();
    orv_lrhdx_setSpeakerSize(m_holder.chain, kStartSize);
}

void ORVLRHDXUtility::AddChainControls() {
    LrhdxControls& record = m_holder.controls;
    const auto modes = m_table.Prefixed({{"Mono", "Mono", kLrhdxMono}, {"Stereo", "Stereo", kLrhdxStereo}});
    const auto sizes = m_table.Prefixed(SpeakerSizes());

    m_table.Toggle("Process Enable", "Enable", &record.enable, 0);
    m_table.Decibels("Input Gain", "Input Gain (dB)", &record.inputGain, -6, -40, 0);
    m_table.Decibels("Bypass Gain", "Bypass Gain (dB)", &record.bypassGain, 0, -40, 0);
    // Mode goes to the chain inside its own step, which returns the chain's status. Rows without
    // such a step rely on ApplyControls in MySetControl, where the status is not passed on.
    m_table.Choice("Mode", "Mode", &record.mode, kLrhdxStereo, modes).Through([this](bool*) {
        return m_holder.ApplyControls();
    });
    m_table.Choice("Speaker Size", "Speaker Size", &record.speakerSize, kStartSize, sizes)
        .Through([this](bool* changed) { return ChooseSize(changed); });
    m_table.Integer("High Pass Order", "High Pass Order", &record.highPassOrder, 4, 1,
                    kLrhdxMaxHighPassOrder);
    m_table.Level("Dynamics Level", "Dynamics Level", &record.dynamicsLevel, 0.3f);
    m_table.Level("Bass Level", "Bass Level", &record.bassLevel, 0.33f);
}

void ORVLRHDXUtility::AddCustomSizeControls() {
    const auto custom = [this](ControlRow& row) {
        row.Then([this] { m_holder.DesignCustomCoefs(m_sampleRate); });
        // Asks the chain, not the record, so a size that was refused does not count as chosen.
        row.WithoutEffectWhile([this] { return m_holder.chain->speakerSize != kLrhdxCustomSize; });
    };
    // The field can hold values outside 40 to 600. DesignCustomCoefs clamps its starting point: 0
    // starts at 1 Hz, 5000 at 2050 Hz.
    custom(m_table.Integer("Custom Freq", "Custom Freq", &m_holder.customFreqHz, 100, 40, 600));
    custom(m_table.Level("High Pass Ratio", "High Pass Ratio", &m_holder.highPassRatio, 0.8f));
    custom(m_table.Level("Temporal Gain", "Temporal Gain", &m_holder.temporalGain, 0.33f));
    custom(m_table.Level("Extended Bass Level", "Extended Bass Level", &m_holder.extendedBassLevel, 0.5f));
}

/// The size decides whether the custom size's controls have any effect.
UtilityStatus ORVLRHDXUtility::ChooseSize(bool* changed) {
    const DspStatus status = orv_lrhdx_setSpeakerSize(m_holder.chain, m_holder.controls.speakerSize);
    *changed = status == kDspOk;
    return status;
}

UtilityStatus ORVLRHDXUtility::MyInit(std::int32_t sampleRate, bool* changed) {
    *changed = false;

    // The chain is made new in the memory it has: blocks are never given back, and a host may call
    // Init on every change of format for as long as the machine is up.
    m_holder.ReadControls();
    // The defaults overwrite the chain's controls, so ReadControls must come before this and
    // ApplyControls after it.
    orv_lrhdx_setDefaults(m_holder.chain);
    orv_lrhdx_resetState(m_holder.chain);
    m_holder.ApplyControls();

    InitForRate(sampleRate, std::array{orv_lrhdx_init32k, orv_lrhdx_init44k, orv_lrhdx_init48k},
                m_holder.chain);
    // Kept for the custom size's rows, which design again at this rate whenever one of them is
    // set.
    m_sampleRate = sampleRate;
    m_holder.DesignCustomCoefs(m_sampleRate);
    return kUtilityOk;
}

bool ORVLRHDXUtility::Accepts(const AudioBuffer& block) const {
    return IsSpeakerBlock(block) && IsFormatSupported(block.format);
}

UtilityStatus ORVLRHDXUtility::MyProcess(const AudioBuffer* in, AudioBuffer* out) {
    if (!Accepts(*in) || !Accepts(*out)) return kUtilityUnsupported;
    const StereoIo io = FrontPair(*out);
    // The chain works in place on the output, so the input has to be there before it runs.
    copyStereo(FrontPair(*in), io, kSpeakerBlockFrames);
    orv_lrhdx_process(m_holder.chain, &io, kSpeakerBlockFrames, m_holder.scratch.data());
    return kUtilityOk;
}

UtilityStatus ORVLRHDXUtility::MySetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    *changed = false;
    // ApplyControls below sends the whole record. Without this refresh it would also send stale
    // fields, such as a value the chain refused earlier.
    m_holder.ReadControls();
    if (const UtilityStatus status = m_table.Rows()[index].Set(*value, changed)) return status;
    m_holder.ApplyControls();
    return kUtilityOk;
}

UtilityStatus ORVLRHDXUtility::MyGetControl(std::int32_t index, ControlValue* out) {
    m_holder.ReadControls();
    return m_table.Rows()[index].Get(out);
}

std::int32_t ORVLRHDXUtility::MyGetControlState(std::int32_t index) {
    return m_table.IsWithoutEffect(index) ? kControlWithoutEffect : kControlActive;
}

void ORVLRHDXUtility::GetState(void* buffer, std::uint32_t* size) {
    if (!buffer) {
        *size = kStateBytes;
    } else if (*size >= sizeof(LrhdxStateBlob)) {
        LrhdxStateBlob blob;
        // The local blob and memcpy ask no alignment of the host's buffer.
        orv_lrhdx_getState(m_holder.chain, &blob);
        std::memcpy(buffer, &blob, sizeof blob);
    }
}

void ORVLRHDXUtility::SetState(const void* buffer, std::uint32_t size) {
    // A longer buffer is accepted and the bytes past the blob are ignored, so one of kStateBytes
    // fits.
    if (!buffer || size < sizeof(LrhdxStateBlob)) return;
    LrhdxStateBlob blob;
    std::memcpy(&blob, buffer, sizeof blob);
    orv_lrhdx_setState(m_holder.chain, &blob);
}

}  // namespace orv
