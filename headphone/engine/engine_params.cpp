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
    // The layout is found by its number of channels: 6 gives 5.1 and 8 gives 7.1, while 3 matches
    // none and gives 0.
    for (const VynChannelMask layout :
         {kVynLayout2_0, kVynLayout5_0, kVynLayout5_1, kVynLayout7_1, kVynLayout11_1}) {
        if (channelCount(layout) == channels) return layout;
    }
    return 0;
}

// The parameter's own range is checked first, then what this engine can hold. Channel pointers and
// block buffers exist for `kVynMaxInputs` inputs, so a larger count would run past them.
VynStatus checkChannelCount(std::int32_t channels) {
    if (const VynStatus status = vyn_validateParam(&channels, &kVynInputChannelsRange)) return status;
    return static_cast<std::uint32_t>(channels) > kVynMaxInputs ? VYN_ERR_UNSUPPORTED_SIZE : VYN_OK;
}

// Both fields are set before the adapter is attached, because `attachAdapter` binds as many blocks
// as `inChannels` says. Frames that were waiting in a partly filled block are lost.
void adoptLayout(VynInstance& instance, std::int32_t channels, VynChannelMask mask) {
    instance.inChannels = static_cast<std::uint32_t>(channels);
    instance.inChannelMask = mask;
    attachAdapter(instance);
}

VynStatus setInputChannels(VynInstance& instance, std::int32_t channels) {
    if (const VynStatus status = checkChannelCount(channels)) return status;
    // Setting the current count again changes nothing. A mask chosen through `setInputMask`
    // survives it, and so do the buffered frames, whereas a new count replaces the mask with the
    // usual layout.
    if (static_cast<std::uint32_t>(channels) == instance.inChannels) return VYN_OK;
    adoptLayout(instance, channels, usualLayoutOf(channels));
    return vyn_core_flush(instance.core);
}

// The channel count follows from the mask. A different mask with the same number of channels still
// attaches the adapter afresh.
VynStatus setInputMask(VynInstance& instance, VynChannelMask mask) {
    if (mask == instance.inChannelMask) return VYN_OK;
    if (const VynStatus status = checkChannelCount(channelCount(mask))) return status;
    adoptLayout(instance, channelCount(mask), mask);
    return VYN_OK;
}

/// Input and output run at one rate.
VynStatus setSampleRate(VynInstance& instance, std::int32_t rate) {
    if (const VynStatus status = vyn_validateParam(&rate, &kVynSampleRateRange)) return status;
    // The comparison is with the core's rate, not the instance's. `vyn_core_resetDefaultConfig`
    // changes the core alone, so `inSampleRate` may be out of date, and setting the earlier rate
    // again after a reset must still reach the core. An unchanged rate skips the flush.
    if (rate != instance.core->sampleRate) {
        vyn_core_setSampleRate(instance.core, rate);
        vyn_core_flush(instance.core);
    }
    instance.inSampleRate = instance.outSampleRate = static_cast<std::uint32_t>(rate);
    return VYN_OK;
}

// The value acts as a switch: 0 means unbuffered and anything else buffered. A request for 100
// samples therefore reads back as a whole block of 512.
VynStatus setLatency(VynInstance& instance, std::int32_t latency) {
    vyn_frame_setLatency(&instance.adapter, latency, &instance.bufferLatency, &instance.minFrame);
    return VYN_OK;
}

/// One common parameter: how a value is applied and how it is read back. A text is the library's
/// own and is read without an instance.
struct CommonParam {
    using Apply = VynStatus (*)(VynInstance& instance, const void* value);
    using Read = VynStatus (*)(const VynInstance* instance, void* value);

    VynParamId id;
    // The type also steers the two entry points: `kStr` is read without an instance, and `kNul` is
    // the one type that may be set without a value.
    VynValueType type;
    Apply apply;
    Read read;
};

// `T` must be the type that the row's `VynValueType` promises, for that is how many bytes are read
// from the caller. `vyn_setParam` has already ruled out a null value for such rows.
template <class T, VynStatus (*kSet)(VynInstance&, T)>
VynStatus applyAs(VynInstance& instance, const void* value) {
    return kSet(instance, readValue<T>(value));
}

// The value is not looked at, so it may be null.
template <VynStatus (*kAction)(VynCore*)>
VynStatus triggerCore(VynInstance& instance, const void*) {
    return kAction(instance.core);
}

template <auto kField>
VynStatus readField(const VynInstance* instance, void* value) {
    return answerWith(instance->*kField, value);
}

// Serves both the input and the output rate. The core is asked because a reset to the defaults
// changes its rate without touching the instance's fields.
VynStatus readRate(const VynInstance* instance, void* value) {
    return answerWith(instance->core->sampleRate, value);
}

template <const auto& kValue>
VynStatus readConstant(const VynInstance*, void* value) {
    return answerWith(kValue, value);
}

// The instance is null when this is called, so a reader of text must not use it.
template <const char* kText>
VynStatus readText(const VynInstance*, void* value) {
    return answerWith(kText, value);
}

// Nothing is changed, and the caller gets a warning. `vyn_setParam` still demands a live instance
// and a value before it comes to this.
VynStatus readOnly(VynInstance&, const void*) { return VYN_WARN_READ_ONLY; }

VynStatus writeOnly(const VynInstance*, void*) { return VYN_WARN_WRITE_ONLY; }

using enum VynValueType;

// An id found here is never passed to the core, so a row hides any core parameter with the same
// id.
constexpr CommonParam kParams[] = {
    {ZEL_PARAM_INPUT_SAMPLERATE_I32, kI32, applyAs<std::int32_t, setSampleRate>, readRate},
    {ZEL_PARAM_INPUT_CHANNELS_I32, kI32, applyAs<std::int32_t, setInputChannels>,
     readField<&VynInstance::inChannels>},
    {ZEL_PARAM_INPUT_CHANNEL_MASK_I64, kI64, applyAs<VynChannelMask, setInputMask>,
     readField<&VynInstance::inChannelMask>},
    {ZEL_PARAM_OUTPUT_SAMPLERATE_I32, kI32, applyAs<std::int32_t, setSampleRate>, readRate},
    {ZEL_PARAM_OUTPUT_CHANNELS_I32, kI32, readOnly, readField<&VynInstance::outChannels>},
    {ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64, kI64, readOnly, readField<&VynInstance::outChannelMask>},
    {ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL, kNul, triggerCore<vyn_core_resetDefaultConfig>, writeOnly},
    {ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL, kNul, triggerCore<vyn_core_flush>, writeOnly},
    {ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, kI32, applyAs<std::int32_t, setLatency>,
     readField<&VynInstance::bufferLatency>},
    {ZEL_PARAM_MIN_FRAME_SAMPLES_I32, kI32, readOnly, readConstant<kVynBlockFrames>},
    {ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32, kI32, readOnly, readField<&VynInstance::algorithmLatency>},
    {ZEL_PARAM_BANNER_STR, kStr, readOnly, readText<kVynBanner>},
    {ZEL_PARAM_VERSION_STR, kStr, readOnly, readText<kVynVersion>},
};

}  // namespace

VynStatus vyn_getParam(VynInstance* instance, VynParamId id, void* value) {
    if (!value) return VYN_ERR_BAD_ARGUMENT;
    const CommonParam* param = findParam(kParams, id);
    // Texts are answered before the instance is checked, so they can be read with a null handle or
    // after a reset.
    if (param && param->type == kStr) return param->read(nullptr, value);

    const VynInstance* self = liveInstance(instance);
    if (!self) return VYN_ERR_BAD_ARGUMENT;
    return param ? param->read(self, value) : vyn_core_getParam(self->core, id, value);
}

VynStatus vyn_setParam(VynInstance* instance, VynParamId id, const void* value) {
    VynInstance* self = liveInstance(instance);
    if (!self) return VYN_ERR_BAD_ARGUMENT;
    const CommonParam* param = findParam(kParams, id);
    // An id that is not in the table needs a value too, so the core is never called with a null
    // one from here.
    if (!value && (!param || param->type != kNul)) return VYN_ERR_BAD_ARGUMENT;
    // The core gets the same scratch memory that `renderBlock` uses, so a parameter must not be
    // set while a block is being rendered.
    return param ? param->apply(*self, value) : vyn_core_setParam(self->core, id, value, self->scratch);
}

}  // namespace orv
