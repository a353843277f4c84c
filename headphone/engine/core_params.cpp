// Reading and writing the renderer's parameters.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/core.h"
#include "engine/param_value.h"

namespace orv {
namespace {

/// A parameter that is a field of `VynSettings`.
struct Setting {
    VynParamId id;
    std::size_t offset;
    const VynParamRange& range;

    [[nodiscard]] std::size_t bytes() const { return range.count * sizeof(std::int32_t); }
    [[nodiscard]] std::byte* in(void* settings) const { return static_cast<std::byte*>(settings) + offset; }
    [[nodiscard]] const std::byte* in(const void* settings) const {
        return static_cast<const std::byte*>(settings) + offset;
    }
};

/// In the order in which a whole record is applied.
constexpr Setting kSettings[] = {
    {ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, offsetof(VynSettings, bypassHeadphoneEq), kVynOnByDefault},
    {ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, offsetof(VynSettings, superStereoMode), kVynSuperStereoModeRange},
    {ZEL_PARAM_VYN_SUPER_STEREO_COEF_I32, offsetof(VynSettings, superStereoCoef), kVynSuperStereoCoefRange},
    {ZEL_PARAM_VYN_DOWNMIX_MODE_I32, offsetof(VynSettings, downmixMode), kVynOffByDefault},
    {ZEL_PARAM_VYN_GAIN_I32, offsetof(VynSettings, gainMdB), kVynGainRange},
    {ZEL_PARAM_VYN_BYPASS_CONV_I32, offsetof(VynSettings, bypassConv), kVynOffByDefault},
    {ZEL_PARAM_VYN_BYPASS_REVERB_I32, offsetof(VynSettings, bypassReverb), kVynOffByDefault},
    {ZEL_PARAM_VYN_LIMITER_I32, offsetof(VynSettings, limiter), kVynOnByDefault},
};

const Setting* findSetting(VynParamId id) {
    const Setting* found = std::ranges::find(kSettings, id, &Setting::id);
    return found == std::end(kSettings) ? nullptr : found;
}

bool isAcceptable(const void* value, const VynParamRange& range) {
    return value && vyn_validateParam(value, &range) == VYN_OK;
}

void deriveFactors(VynCore& core) {
    core.linearGain = static_cast<float>(std::pow(10.0, core.settings.gainMdB / 20000.0));
    std::ranges::transform(core.settings.superStereoCoef, core.superStereoFactors.begin(),
                           [](std::int32_t coef) { return static_cast<float>(coef) * 0.0001f * 0.5f; });
}

VynStatus applySetting(VynCore& core, const Setting& setting, const void* value) {
    if (!isAcceptable(value, setting.range)) return VYN_ERR_BAD_ARGUMENT;
    std::memmove(setting.in(&core.settings), value, setting.bytes());
    deriveFactors(core);
    return VYN_OK;
}

VynStatus setDelayedBudget(VynCore& core, const void* value) {
    if (!isAcceptable(value, kVynDelayedBudgetRange)) return VYN_ERR_BAD_ARGUMENT;
    core.delayedBudget = readValue<std::int32_t>(value);
    return VYN_OK;
}

}  // namespace

VynStatus vyn_core_getSettings(const VynCore* core, void* settings) {
    return answerWith(core->settings, settings);
}

VynStatus vyn_core_setSettings(VynCore* core, const void* settings) {
    if (!settings) return VYN_ERR_BAD_ARGUMENT;
    for (const Setting& setting : kSettings) {
        if (const VynStatus status = applySetting(*core, setting, setting.in(settings))) return status;
    }
    return VYN_OK;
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
    if (const Setting* setting = findSetting(id)) {
        std::memcpy(value, setting->in(&core->settings), setting->bytes());
        return VYN_OK;
    }
    switch (id) {
    case ZEL_PARAM_VYN_ROOM_MODEL_BLOB:
    case ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB: return VYN_ERR_BAD_ARGUMENT;
    case ZEL_PARAM_VYN_ROOM_MODEL_UUID_BLOB: return answerWith(core->roomUuid, value);
    case ZEL_PARAM_VYN_HEADPHONE_EQ_UUID_BLOB: return answerWith(core->hpeqUuid, value);
    case ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32: return answerWith(core->delayedBudget, value);
    case ZEL_PARAM_VYN_SETTINGS_BLOB: return vyn_core_getSettings(core, value);
    default: return VYN_OK;
    }
}

VynStatus vyn_core_setParam(VynCore* core, VynParamId id, const void* value, void* scratch) {
    if (!core) return VYN_ERR_BAD_ARGUMENT;
    if (const Setting* setting = findSetting(id)) return applySetting(*core, *setting, value);
    switch (id) {
    case ZEL_PARAM_VYN_ROOM_MODEL_BLOB: return vyn_core_setRoomModel(core, value, scratch);
    case ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB: return vyn_core_setHeadphoneEq(core, value, scratch);
    case ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32: return setDelayedBudget(*core, value);
    case ZEL_PARAM_VYN_SETTINGS_BLOB: return vyn_core_setSettings(core, value);
    default: return VYN_OK;
    }
}

}  // namespace orv
