// Reading and writing the renderer's parameters.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core.h"
#include "engine/param_value.h"

namespace orv {
namespace {

/// One renderer parameter: how a value is applied and how it is read back. A word of the settings
/// record also says where the record holds it and what it accepts, so that a whole record goes by
/// the same rows.
struct CoreParam {
    using Apply = VynStatus (*)(VynCore& core, const CoreParam& param, const void* value, void* scratch);
    using Read = VynStatus (*)(const VynCore& core, const CoreParam& param, void* value);

    VynParamId id;
    VynValueType type;
    Apply apply;
    Read read;
    std::size_t word = 0;
    const VynParamRange* range = nullptr;

    [[nodiscard]] bool isSettingsWord() const { return range != nullptr; }
    [[nodiscard]] std::size_t bytes() const { return range->count * sizeof(std::int32_t); }
};

void deriveFactors(VynCore& core) {
    core.linearGain = static_cast<float>(std::pow(10.0, core.settings.gainMdB / 20000.0));
    std::ranges::transform(core.settings.superStereoCoef, core.superStereoFactors.begin(),
                           [](std::int32_t coef) { return static_cast<float>(coef) * 0.0001f * 0.5f; });
}

VynStatus applyWord(VynCore& core, const CoreParam& param, const void* value, void*) {
    if (vyn_validateParam(value, param.range) != VYN_OK) return VYN_ERR_BAD_ARGUMENT;
    std::memmove(reinterpret_cast<std::byte*>(&core.settings) + param.word, value, param.bytes());
    deriveFactors(core);
    return VYN_OK;
}

VynStatus readWord(const VynCore& core, const CoreParam& param, void* value) {
    std::memcpy(value, reinterpret_cast<const std::byte*>(&core.settings) + param.word, param.bytes());
    return VYN_OK;
}

constexpr CoreParam settingsWord(VynParamId id, std::size_t word, const VynParamRange& range) {
    return {id, VynValueType::kI32, applyWord, readWord, word, &range};
}

template <VynStatus (*kLoad)(VynCore*, const void*, void*)>
VynStatus load(VynCore& core, const CoreParam&, const void* blob, void* scratch) {
    return kLoad(&core, blob, scratch);
}

VynStatus applySettings(VynCore& core, const CoreParam&, const void* settings, void*) {
    return vyn_core_setSettings(&core, settings);
}

VynStatus readSettings(const VynCore& core, const CoreParam&, void* settings) {
    return vyn_core_getSettings(&core, settings);
}

VynStatus setDelayedBudget(VynCore& core, const CoreParam&, const void* value, void*) {
    if (vyn_validateParam(value, &kVynDelayedBudgetRange) != VYN_OK) return VYN_ERR_BAD_ARGUMENT;
    core.delayedBudget = readValue<std::int32_t>(value);
    return VYN_OK;
}

template <auto kField>
VynStatus readField(const VynCore& core, const CoreParam&, void* value) {
    return answerWith(core.*kField, value);
}

/// What the core reports as its own, which no value changes.
VynStatus ignore(VynCore&, const CoreParam&, const void*, void*) { return VYN_OK; }

/// A blob that is loaded cannot be read back.
VynStatus refuse(const VynCore&, const CoreParam&, void*) { return VYN_ERR_BAD_ARGUMENT; }

using enum VynValueType;

constexpr CoreParam kParams[] = {
    // The words of the settings record, in the order in which a whole record is applied.
    settingsWord(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, offsetof(VynSettings, bypassHeadphoneEq),
                 kVynOnByDefault),
    settingsWord(ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, offsetof(VynSettings, superStereoMode),
                 kVynSuperStereoModeRange),
    settingsWord(ZEL_PARAM_VYN_SUPER_STEREO_COEF_I32, offsetof(VynSettings, superStereoCoef),
                 kVynSuperStereoCoefRange),
    settingsWord(ZEL_PARAM_VYN_DOWNMIX_MODE_I32, offsetof(VynSettings, downmixMode), kVynOffByDefault),
    settingsWord(ZEL_PARAM_VYN_GAIN_I32, offsetof(VynSettings, gainMdB), kVynGainRange),
    settingsWord(ZEL_PARAM_VYN_BYPASS_CONV_I32, offsetof(VynSettings, bypassConv), kVynOffByDefault),
    settingsWord(ZEL_PARAM_VYN_BYPASS_REVERB_I32, offsetof(VynSettings, bypassReverb), kVynOffByDefault),
    settingsWord(ZEL_PARAM_VYN_LIMITER_I32, offsetof(VynSettings, limiter), kVynOnByDefault),

    {ZEL_PARAM_VYN_ROOM_MODEL_BLOB, kBlob, load<vyn_core_setRoomModel>, refuse},
    {ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB, kBlob, load<vyn_core_setHeadphoneEq>, refuse},
    {ZEL_PARAM_VYN_ROOM_MODEL_UUID_BLOB, kBlob, ignore, readField<&VynCore::roomUuid>},
    {ZEL_PARAM_VYN_HEADPHONE_EQ_UUID_BLOB, kBlob, ignore, readField<&VynCore::hpeqUuid>},
    {ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32, kI32, setDelayedBudget, readField<&VynCore::delayedBudget>},
    {ZEL_PARAM_VYN_SETTINGS_BLOB, kBlob, applySettings, readSettings},
};

/// In the order in which a whole record is applied, up to the first word that fails.
VynStatus forEachSettingsWord(auto visit) {
    for (const CoreParam& param : kParams) {
        if (!param.isSettingsWord()) continue;
        if (const VynStatus status = visit(param)) return status;
    }
    return VYN_OK;
}

}  // namespace

VynStatus vyn_core_getSettings(const VynCore* core, void* settings) {
    return forEachSettingsWord([&](const CoreParam& param) {
        return param.read(*core, param, static_cast<std::byte*>(settings) + param.word);
    });
}

VynStatus vyn_core_setSettings(VynCore* core, const void* settings) {
    if (!settings) return VYN_ERR_BAD_ARGUMENT;
    return forEachSettingsWord([&](const CoreParam& param) {
        return param.apply(*core, param, static_cast<const std::byte*>(settings) + param.word, nullptr);
    });
}

VynStatus vyn_core_setSampleRate(VynCore* core, std::int32_t rate) {
    if (!core || rate <= 0 || rate > kVynMaxSampleRate) return VYN_ERR_BAD_ARGUMENT;
    core->sampleRate = rate;
    // At a rate that it has no tuning for, the reverberator plays on with the lines it has.
    vyn_reverb_setSampleRate(core->reverb, rate);
    return VYN_OK;
}

VynStatus vyn_core_resetDefaultConfig(VynCore* core) {
    if (!core) return VYN_ERR_BAD_ARGUMENT;
    if (core->sampleRate != kVynDefaultSampleRate) vyn_core_setSampleRate(core, kVynDefaultSampleRate);
    const VynSettings defaults;
    return vyn_core_setSettings(core, &defaults);
}

VynStatus vyn_core_getParam(const VynCore* core, VynParamId id, void* value) {
    if (!core || !value) return VYN_ERR_BAD_ARGUMENT;
    const CoreParam* param = findParam(kParams, id);
    return param ? param->read(*core, *param, value) : VYN_OK;
}

VynStatus vyn_core_setParam(VynCore* core, VynParamId id, const void* value, void* scratch) {
    if (!core) return VYN_ERR_BAD_ARGUMENT;
    const CoreParam* param = findParam(kParams, id);
    if (!param) return VYN_OK;
    // A blob's loader decides what no blob means.
    if (!value && param->type != kBlob) return VYN_ERR_BAD_ARGUMENT;
    return param->apply(*core, *param, value, scratch);
}

}  // namespace orv
