/*
 * Builds the constant tables that describe the parameters to a host: what each accepts, how to
 * name it, and how to show its value. The records are joined into two lists of base pointers, one
 * for the renderer and one for the common parameters, each opened by its group heading. A reader
 * walks a list up to the null pointer and looks at an entry's kind before casting it to the full
 * record. All of it is constant-initialised, so other static initialisers can already read it.
 */
#include "engine/param_registry.h"

#include "engine/channel_mask.h"
#include "engine/settings.h"

namespace orv {
namespace {

// The order is shared with `kLayoutLabels`: index 3 is the 7.1 layout here and the text "7.1"
// there. Add, move or remove entries in both arrays together, or a host will show the wrong name
// for a mask.
constexpr std::int64_t kLayouts[] = {kVynLayout2_0, kVynLayout5_0,  kVynLayout5_1,
                                     kVynLayout7_1, kVynLayout11_1, kVynLayout13_1};
constexpr std::int64_t kOutputLayouts[] = {kVynLayout2_0};

// A descriptor holds no label count, so a reader has to take it from the length of the range's
// list. An array shorter than that list would be read past its end.
constexpr const char* kLayoutLabels[] = {"2.0", "5.0", "5.1", "7.1", "11.1", "13.1"};
constexpr const char* kOutputLayoutLabels[] = {"2.0"};
// Matched by position to the modes in the range, so a mode added there needs its label at the same
// place here.
constexpr const char* kSuperStereoLabels[] = {"Disabled", "Front", "Wide"};
constexpr const char* kDisabledEnabled[] = {"Disabled", "Enabled"};
constexpr const char* kOffOn[] = {"Off", "On"};

// These ranges only inform: no setter enforces them.
constexpr VynParamRange kInputMaskRange = vynInt64List(kLayouts, kVynLayout2_0);
constexpr VynParamRange kOutputMaskRange = vynInt64List(kOutputLayouts, kVynLayout2_0);
// Both bounds are 2, one channel for each ear, which agrees with 2.0 being the sole output layout.
constexpr VynParamRange kOutputChannelsRange = vynIntRange(2, 2, 2);
// The frame adapter takes its latency argument as a switch: 0 is unbuffered and any other value
// buffered. The default of 1 therefore means buffered, not a delay of one sample.
constexpr VynParamRange kBufferLatencyRange = vynIntRange(0, 1024, 1);
constexpr VynParamRange kZeroRange = vynIntRange(0, 0, 0);

// clang-format off
constexpr VynParamGroup kRendererGroup{kVynGroupEntry, "vyn", "Vyntra", "ZEL Vyntra"};

// The initialisers go by position, and six neighbouring fields are plain text pointers, so
// swapping two of them still compiles. Their order is key, short name, long name, help, unit and
// option, followed by the display scale, flags and labels.
constexpr VynParamDescriptor kDownmixMode{
    vynDescriptorEntry(ZEL_PARAM_VYN_DOWNMIX_MODE_I32), &kVynOffByDefault,
    "ZEL_PARAM_VYN_DOWNMIX_MODE_I32", "Dm mode", "VYN Downmix mode",
    "Enable/Disable downmixer and bypass all",
    "", "--vyn-downmix", 0.0f, 0x8, kDisabledEnabled};

constexpr VynParamDescriptor kSuperStereoMode{
    vynDescriptorEntry(ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32), &kVynSuperStereoModeRange,
    "ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32", "Super stereo mode", "VYN Super stereo mode",
    "Super stereo mode. Valid only for Stereo input.",
    "", "--vyn-super-stereo", 0.0f, 0x8, kSuperStereoLabels};

// The parameter carries four integers at once, and the scale applies to each: at 10000 steps per
// unit, a stored 5000 is shown as 0.5.
constexpr VynParamDescriptor kSuperStereoCoef{
    vynDescriptorEntry(ZEL_PARAM_VYN_SUPER_STEREO_COEF_I32), &kVynSuperStereoCoefRange,
    "ZEL_PARAM_VYN_SUPER_STEREO_COEF_I32", "Super stereo coef", "VYN Super stereo mixing coef",
    "Super stereo mode mixing coefficients.",
    "", "--vyn-super-stereo-coef", 10000.0f, 0x8, nullptr};

// The stored integer is in thousandths of a dB, hence the scale of 1000: -6000 is shown as -6 dB.
constexpr VynParamDescriptor kGain{
    vynDescriptorEntry(ZEL_PARAM_VYN_GAIN_I32), &kVynGainRange,
    "ZEL_PARAM_VYN_GAIN_I32", "Ln Gn", "VYN Linear Gain",
    "Linear gain to the input data",
    "dB", "--vyn-gain", 1000.0f, 0x8, nullptr};

// The labels tell the state of the bypass, not of the reverberator: "On" means that the reverb is
// bypassed. The other two bypass entries read the same way.
constexpr VynParamDescriptor kBypassReverb{
    vynDescriptorEntry(ZEL_PARAM_VYN_BYPASS_REVERB_I32), &kVynOffByDefault,
    "ZEL_PARAM_VYN_BYPASS_REVERB_I32", "Reverb mode", "Bypass Reverb",
    "Bypass reverberator",
    "", "--vyn-bypass-reverb", 0.0f, 0x8, kOffOn};

constexpr VynParamDescriptor kBypassConv{
    vynDescriptorEntry(ZEL_PARAM_VYN_BYPASS_CONV_I32), &kVynOffByDefault,
    "ZEL_PARAM_VYN_BYPASS_CONV_I32", "Conv engine", "Bypass convolution engine",
    "Bypass convolution engine",
    "", "--vyn-bypass-convolution", 0.0f, 0x8, kOffOn};

// Uses the other default range than the reverb and convolution bypasses do, so the three entries
// cannot simply share one.
constexpr VynParamDescriptor kBypassHeadphoneEq{
    vynDescriptorEntry(ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32), &kVynOnByDefault,
    "ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32", "Hp eq mode", "Bypass headphone equalizer",
    "Bypass headphone equalizer",
    "", "--vyn-bypass-headphone-eq", 0.0f, 0x8, kOffOn};

constexpr VynParamDescriptor kLimiter{
    vynDescriptorEntry(ZEL_PARAM_VYN_LIMITER_I32), &kVynOnByDefault,
    "ZEL_PARAM_VYN_LIMITER_I32", "Lim", "VYN Limiter",
    "Disable/Enable limiter module",
    "", "--vyn-limiter", 0.0f, 0x8, kOffOn};

// A scale of 0 means that no conversion applies, so the integer is shown as it is stored.
constexpr VynParamDescriptor kDelayedMode{
    vynDescriptorEntry(ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32), &kVynDelayedBudgetRange,
    "ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32", "DelayedParam", "VYN Process Delay Param",
    "Max Process Delay in Delayed IR Mode.",
    "", "--vyn-delaymode-param", 0.0f, 0x10, nullptr};

constexpr VynParamGroup kCommonGroup{kVynGroupEntry, "Common", "Common API", "Common API parameters"};

// Input and output rates point to one range, so a change to it alters what is announced for both.
constexpr VynParamDescriptor kInputRate{
    vynDescriptorEntry(ZEL_PARAM_INPUT_SAMPLERATE_I32), &kVynSampleRateRange,
    "ZEL_PARAM_INPUT_SAMPLERATE_I32", "In SR", "Input sample rate",
    "Vyntra input sample rate",
    "Hz", "--input-sample-rate", 0.0f, 0x21, nullptr};

constexpr VynParamDescriptor kOutputRate{
    vynDescriptorEntry(ZEL_PARAM_OUTPUT_SAMPLERATE_I32), &kVynSampleRateRange,
    "ZEL_PARAM_OUTPUT_SAMPLERATE_I32", "Out SR", "Output sample rate",
    "Vyntra output sample rate",
    "Hz", "--output-sample-rate", 0.0f, 0x21, nullptr};

constexpr VynParamDescriptor kInputChannels{
    vynDescriptorEntry(ZEL_PARAM_INPUT_CHANNELS_I32), &kVynInputChannelsRange,
    "ZEL_PARAM_INPUT_CHANNELS_I32", "In Ch", "Input channels",
    "Vyntra number of input channels",
    "", "--input-channels", 0.0f, 0x21, nullptr};

constexpr VynParamDescriptor kOutputChannels{
    vynDescriptorEntry(ZEL_PARAM_OUTPUT_CHANNELS_I32), &kOutputChannelsRange,
    "ZEL_PARAM_OUTPUT_CHANNELS_I32", "Out Ch", "Output channels",
    "Vyntra number of output channels",
    "", "--output-channels", 0.0f, 0x21, nullptr};

// The mask is 64 bits wide, so its range is a 64-bit list and the value pointer must lead to a
// 64-bit integer. A host can offer the layouts by label and send the mask found at the same index.
constexpr VynParamDescriptor kInputMask{
    vynDescriptorEntry(ZEL_PARAM_INPUT_CHANNEL_MASK_I64), &kInputMaskRange,
    "ZEL_PARAM_INPUT_CHANNEL_MASK_I64", "In Ch Mask", "Input channel mask",
    "Vyntra input channel mask",
    "", "--input-channel-mask", 0.0f, 0x121, kLayoutLabels};

constexpr VynParamDescriptor kOutputMask{
    vynDescriptorEntry(ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64), &kOutputMaskRange,
    "ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64", "Out Ch Mask", "Output channel mask",
    "Vyntra output channel mask",
    "", "--output-channel-mask", 0.0f, 0x121, kOutputLayoutLabels};

// An action rather than a setting. Its range has a count of 0, so validation passes whatever the
// value pointer is, null included. The buffer reset below works alike, but its help text promises
// to leave the configuration alone.
constexpr VynParamDescriptor kResetConfig{
    vynDescriptorEntry(ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL), &kVynNoValue,
    "ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL", "Default", "Default configuration",
    "Reset default configuration",
    "", "--reset-default-config", 0.0f, 0x22, nullptr};

constexpr VynParamDescriptor kResetBuffer{
    vynDescriptorEntry(ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL), &kVynNoValue,
    "ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL", "Flush", "Reset internal buffer",
    "Reset internal buffer without changing configuration",
    "", "--flush-internal-buffer", 0.0f, 0x22, nullptr};

constexpr VynParamDescriptor kBufferLatency{
    vynDescriptorEntry(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32), &kBufferLatencyRange,
    "ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32", "Delay", "Buffering latency",
    "Buffering latency in samples used by circular buffer to support arbitrary frame size.",
    "Sample", "--buffer-latency", 0.0f, 0x2020, nullptr};

constexpr VynParamDescriptor kMinFrame{
    vynDescriptorEntry(ZEL_PARAM_MIN_FRAME_SAMPLES_I32), &kZeroRange,
    "ZEL_PARAM_MIN_FRAME_SAMPLES_I32", "Min frame", "Minimum frame size",
    "Minimum frame size in sample. Number of input samples must be an integer multiple of this size.",
    "Sample", "", 0.0f, 0x21, nullptr};

}  // namespace

// The `extern` declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this source file. The same holds for the two lists below.
constinit const VynParamDescriptor kVynAlgorithmLatencyParam{
    vynDescriptorEntry(ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32), &kZeroRange,
    "ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32", "Latency", "Algorithm latency",
    "Algorithm latency in samples",
    "Sample", "", 0.0f, 0x21, nullptr};
// clang-format on

constinit const VynParamEntry* const kVynRendererParams[] = {
    &kRendererGroup, &kDownmixMode,       &kSuperStereoMode, &kSuperStereoCoef, &kGain, &kBypassReverb,
    &kBypassConv,    &kBypassHeadphoneEq, &kLimiter,         &kDelayedMode,     nullptr};

// The heading comes first and the null pointer last. New descriptors go between them, since a
// reader stops at the null and would miss whatever follows it. The entries point to objects with
// static storage, so a host may keep the pointers.
constinit const VynParamEntry* const kVynCommonParams[] = {
    &kCommonGroup, &kInputRate,   &kOutputRate,  &kInputChannels, &kOutputChannels, &kInputMask,
    &kOutputMask,  &kResetConfig, &kResetBuffer, &kBufferLatency, &kMinFrame,       nullptr};

}  // namespace orv
