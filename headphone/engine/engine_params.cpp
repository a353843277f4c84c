// The parameters that an instance answers itself. All others go on to its core.

#include "engine/instance.h"
#include "engine/param_value.h"

namespace orv {

// The time is fixed at each release, so that a build is reproducible.
const char kVynBanner[] =
    "ZEL Vyntra SDK\n"
    " Version  1.4.8.0.11998\n"
    " Time     Dec 26 2026 12:00:00\n"
    " Source   orvtech/headphone 11998\n"
    " Math     floating point\n"
    " OS       Windows\n"
    " CPU      X86\n"
    " Compiler " ORVTECH_COMPILER
    "\n"
    " Checksum none\n"
    " Component versions \n"
    "  Vyntra 1.4.8.0\n"
    "  Foundation lib 1.1.0.0\n";

namespace {

/// 0 for a count that has no usual layout.
VynChannelMask usualLayoutOf(std::int32_t channels) {
    for (const VynChannelMask layout :
         {kVynLayout2_0, kVynLayout5_0, kVynLayout5_1, kVynLayout7_1, kVynLayout11_1}) {
        if (channelCount(layout) == channels) return layout;
    }
    return 0;
}

VynStatus checkChannelCount(std::int32_t channels) {
    if (const VynStatus status = vyn_validateParam(&channels, &kVynInputChannelsRange)) return status;
    return static_cast<std::uint32_t>(channels) > kVynMaxInputs ? VYN_ERR_UNSUPPORTED_SIZE : VYN_OK;
}

void adoptLayout(VynInstance& instance, std::int32_t channels, VynChannelMask mask) {
    instance.inChannels = static_cast<std::uint32_t>(channels);
    instance.inChannelMask = mask;
    attachAdapter(instance);
}

VynStatus setInputChannels(VynInstance& instance, std::int32_t channels) {
    if (const VynStatus status = checkChannelCount(channels)) return status;
    if (static_cast<std::uint32_t>(channels) == instance.inChannels) return VYN_OK;
    adoptLayout(instance, channels, usualLayoutOf(channels));
    return vyn_core_flush(instance.core);
}

VynStatus setInputMask(VynInstance& instance, VynChannelMask mask) {
    if (mask == instance.inChannelMask) return VYN_OK;
    if (const VynStatus status = checkChannelCount(channelCount(mask))) return status;
    adoptLayout(instance, channelCount(mask), mask);
    return VYN_OK;
}

/// Input and output run at one rate.
VynStatus setSampleRate(VynInstance& instance, std::int32_t rate) {
    if (const VynStatus status = vyn_validateParam(&rate, &kVynSampleRateRange)) return status;
    if (rate != instance.core->sampleRate) {
        vyn_core_setSampleRate(instance.core, rate);
        vyn_core_flush(instance.core);
    }
    instance.inSampleRate = instance.outSampleRate = static_cast<std::uint32_t>(rate);
    return VYN_OK;
}

VynStatus setValue(VynInstance& instance, VynParamId id, const void* value) {
    switch (id) {
    case ZEL_PARAM_INPUT_SAMPLERATE_I32:
    case ZEL_PARAM_OUTPUT_SAMPLERATE_I32: return setSampleRate(instance, readValue<std::int32_t>(value));
    case ZEL_PARAM_INPUT_CHANNELS_I32: return setInputChannels(instance, readValue<std::int32_t>(value));
    case ZEL_PARAM_INPUT_CHANNEL_MASK_I64: return setInputMask(instance, readValue<VynChannelMask>(value));
    case ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32:
        vyn_frame_setLatency(&instance.adapter, readValue<std::int32_t>(value), &instance.bufferLatency,
                             &instance.minFrame);
        return VYN_OK;
    case ZEL_PARAM_OUTPUT_CHANNELS_I32:
    case ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64:
    case ZEL_PARAM_MIN_FRAME_SAMPLES_I32:
    case ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32:
    case ZEL_PARAM_BANNER_STR:
    case ZEL_PARAM_VERSION_STR: return VYN_WARN_READ_ONLY;
    default: return vyn_core_setParam(instance.core, id, value, instance.scratch);
    }
}

}  // namespace

VynStatus vyn_getParam(VynInstance* instance, VynParamId id, void* value) {
    if (!value) return VYN_ERR_BAD_ARGUMENT;
    if (id == ZEL_PARAM_BANNER_STR) return answerWith<const char*>(kVynBanner, value);
    if (id == ZEL_PARAM_VERSION_STR) return answerWith<const char*>(kVynVersion, value);

    const VynInstance* self = liveInstance(instance);
    if (!self) return VYN_ERR_BAD_ARGUMENT;
    switch (id) {
    case ZEL_PARAM_INPUT_SAMPLERATE_I32:
    case ZEL_PARAM_OUTPUT_SAMPLERATE_I32: return answerWith(self->core->sampleRate, value);
    case ZEL_PARAM_INPUT_CHANNELS_I32: return answerWith(self->inChannels, value);
    case ZEL_PARAM_INPUT_CHANNEL_MASK_I64: return answerWith(self->inChannelMask, value);
    case ZEL_PARAM_OUTPUT_CHANNELS_I32: return answerWith(self->outChannels, value);
    case ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64: return answerWith(self->outChannelMask, value);
    case ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32: return answerWith(self->bufferLatency, value);
    case ZEL_PARAM_MIN_FRAME_SAMPLES_I32: return answerWith(kVynBlockFrames, value);
    case ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32: return answerWith(self->algorithmLatency, value);
    case ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL:
    case ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL: return VYN_WARN_WRITE_ONLY;
    default: return vyn_core_getParam(self->core, id, value);
    }
}

VynStatus vyn_setParam(VynInstance* instance, VynParamId id, const void* value) {
    VynInstance* self = liveInstance(instance);
    if (!self) return VYN_ERR_BAD_ARGUMENT;
    if (id == ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL) return vyn_core_resetDefaultConfig(self->core);
    if (id == ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL) return vyn_core_flush(self->core);
    return value ? setValue(*self, id, value) : VYN_ERR_BAD_ARGUMENT;
}

}  // namespace orv
