#include "lowra/ORVLRHDXUtility.h"

#include <cstring>
#include <new>

#include "lowra/LrhdxControlTable.h"
#include "orv_common/kernels.h"

namespace orv {
namespace {

static_assert(sizeof(LrhdxStateBlob) <= ORVLRHDXUtility::kStateBytes);

struct RateInit {
    std::int32_t sampleRate;
    DspStatus (*init)(LrhdxState* chain);
};

constexpr RateInit kRates[]{
    {32000, orv_lrhdx_init32k}, {44100, orv_lrhdx_init44k}, {48000, orv_lrhdx_init48k}};

const LrhdxControl* FindControl(std::int32_t index) {
    const auto table = LrhdxControlTable();
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

LrhdxControls ControlsOf(const LrhdxState& chain) {
    return {.enable = chain.enable,
            .inputGain = chain.inputGain,
            .bypassGain = chain.bypassGain,
            .mode = chain.mode,
            .speakerSize = chain.speakerSize,
            .bassLevel = chain.bassLevel - 1.0f,
            .dynamicsLevel = chain.dynamicsLevel,
            .highPassOrder = chain.highPassOrder};
}

}  // namespace

ORVLRHDXUtility::ORVLRHDXUtility() {
    SetProcessInfo({.name = kName,
                    .shortName = "LRHDX",
                    .techVersion = VersionText(orv_lrhdx_getTechVersion),
                    .libVersion = VersionText(orv_lrhdx_getVersion),
                    .inputChannels = 2,
                    .outputChannels = 2,
                    .blockSize = kLrhdxBlockFrames,
                    .internalBlockSize = kLrhdxBlockFrames});
    for (const RateInit& rate : kRates) AddSampleRate(rate.sampleRate);
    AddFormat(kFloat32Format);
    AddControls(LrhdxControlTable(), &LrhdxControl::descriptor);

    if (orv_lrhdx_create(&m_holder.chain, AllocCallback, AllocatorUser()) != kDspOk) throw std::bad_alloc();
    orv_lrhdx_setSpeakerSize(m_holder.chain, kLrhdxStartSize);
}

UtilityStatus ORVLRHDXUtility::MyInit(std::int32_t sampleRate, bool* changed) {
    *changed = false;

    // The chain is made new in the memory it has: blocks are never given back, and a host may call
    // Init on every change of format for as long as the machine is up.
    LrhdxState* chain = m_holder.chain;
    const LrhdxControls controls = ControlsOf(*chain);
    orv_lrhdx_setDefaults(chain);
    orv_lrhdx_resetState(chain);
    orv_lrhdx_setControls(chain, &controls);

    for (const RateInit& rate : kRates) {
        if (rate.sampleRate == sampleRate) rate.init(chain);
    }
    m_sampleRate = sampleRate;
    m_holder.DesignCustomCoefs(m_sampleRate);
    return kUtilityOk;
}

bool ORVLRHDXUtility::Accepts(const AudioBuffer& block) const {
    return block.frames == kLrhdxBlockFrames && block.channels >= 2 && IsFormatSupported(block.format);
}

UtilityStatus ORVLRHDXUtility::MyProcess(const AudioBuffer* in, AudioBuffer* out) {
    if (!Accepts(*in) || !Accepts(*out)) return kUtilityUnsupported;
    const StereoIo io{out->channelData[0], out->channelData[1]};
    copyStereo({in->channelData[0], in->channelData[1]}, io, kLrhdxBlockFrames);
    orv_lrhdx_process(m_holder.chain, &io, kLrhdxBlockFrames, m_holder.scratch.data());
    return kUtilityOk;
}

UtilityStatus ORVLRHDXUtility::MySetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    *changed = false;
    const LrhdxControl* control = FindControl(index);
    if (!control) return kUtilityUnsupported;
    const UtilityStatus status = control->binding.set(m_holder, *value, control->descriptor);
    if (status != kUtilityOk) return status;

    if (control->binding.role == LrhdxControl::Role::CustomSetting) m_holder.DesignCustomCoefs(m_sampleRate);
    *changed = control->binding.role == LrhdxControl::Role::SizeChoice;
    return kUtilityOk;
}

UtilityStatus ORVLRHDXUtility::MyGetControl(std::int32_t index, ControlValue* out) {
    const LrhdxControl* control = FindControl(index);
    if (!control) return kUtilityUnsupported;
    *out = control->binding.get(m_holder);
    return kUtilityOk;
}

std::int32_t ORVLRHDXUtility::MyGetControlState(std::int32_t index) {
    const LrhdxControl* control = FindControl(index);
    const bool custom = control && control->binding.role == LrhdxControl::Role::CustomSetting;
    return custom && m_holder.chain->speakerSize != kLrhdxCustomSize ? kControlWithoutEffect : kControlActive;
}

void ORVLRHDXUtility::GetState(void* buffer, std::uint32_t* size) {
    if (!buffer) {
        *size = kStateBytes;
    } else if (*size >= sizeof(LrhdxStateBlob)) {
        LrhdxStateBlob blob;
        orv_lrhdx_getState(m_holder.chain, &blob);
        std::memcpy(buffer, &blob, sizeof blob);
    }
}

void ORVLRHDXUtility::SetState(const void* buffer, std::uint32_t size) {
    if (!buffer || size < sizeof(LrhdxStateBlob)) return;
    LrhdxStateBlob blob;
    std::memcpy(&blob, buffer, sizeof blob);
    orv_lrhdx_setState(m_holder.chain, &blob);
}

}  // namespace orv
