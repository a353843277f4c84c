/*
 * Translates a host's keyed calls into indexed calls on a utility, and its linked channel buffers
 * into fixed stereo blocks. A control call looks its key up in m_controls, reads the current value
 * where its type matters, converts, then writes; failures come back as false. SetUtility must run
 * before the calls that reach the utility, because they dereference m_utility unchecked. Init then
 * records the channel count that Process uses to choose between passing audio through and
 * processing it.
 */
#include "framework/ORVTech_UtilBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "float_mode.h"
#include "framework/HostAudio.h"
#include "framework/SpeakerFormat.h"
#include "orv_common/kernels.h"

namespace orv {
namespace {

bool IsScaled(const HostControlDescriptor& control) {
    return control.kind == ControlKindPercent || control.kind == ControlKindFraction;
}

/// The host's integer as a value of the same type as the control's current one.
ControlValue FromHost(int32_t hostValue, const HostControlDescriptor& control, const ControlValue& current) {
    // Text has no integer form, so a string control gets its own current value back and
    // SetControlInt then succeeds whenever the utility accepts that write.
    if (current.Type() == ValueType::kString) return current;
    // With a scale of 100, a host value of 33 becomes 0.33; unscaled kinds keep the integer.
    const ControlValue value = IsScaled(control) ? ControlValue(static_cast<float>(hostValue) / control.scale)
                                                 : ControlValue(hostValue);
    return current.Type() == ValueType::kFloat ? ControlValue(value.AsFloat()) : ControlValue(value.AsInt());
}

int32_t ToHost(const ControlValue& value, const HostControlDescriptor& control) {
    // Rounding has to come before truncation: at a scale of 100, 0.337 gives 33.7 and is reported
    // as 34, where truncation alone would give 33.
    return IsScaled(control) ? TruncateToInt(std::round(value.AsFloat() * control.scale)) : value.AsInt();
}

}  // namespace

int32_t ORVTech_UtilBase::SetUtility(IORVTechUtility* utility) {
    m_utility = utility;
    // A list that already has entries is kept when the utility is replaced, so a later utility
    // must give the same indices the same meaning.
    if (m_controls.All().empty()) m_controls.Build(*utility);
    return GetControls(nullptr);
}

int32_t ORVTech_UtilBase::GetControls(const HostControlDescriptor** out) {
    const auto controls = m_controls.All();
    // With no controls the caller's pointer stays untouched, so the returned count must be checked
    // before it is used.
    if (out && !controls.empty()) *out = controls.data();
    return static_cast<int32_t>(controls.size());
}

template <class Operation>
bool ORVTech_UtilBase::WithControl(const char* key, Operation operation) {
    const auto index = m_controls.Find(key);
    // The first test asks whether the key was found, not what the index is, so index 0 works like
    // the others.
    return index && FalseOnException([&] { return operation(*index, m_controls.All()[*index]); });
}

bool ORVTech_UtilBase::SetControlInt(const char* key, int32_t value) {
    return WithControl(key, [&](int32_t index, const HostControlDescriptor& control) {
        ControlValue current;
        // An enumeration refuses plain integers here and is set by item key in SetControlString.
        // For the rest, the read supplies the type that FromHost must produce.
        return control.kind != ControlKindEnum && Read(index, &current) &&
               Write(index, FromHost(value, control, current));
    });
}

bool ORVTech_UtilBase::SetControlString(const char* key, const char* value) {
    const std::string_view text = value ? value : "";
    return WithControl(key, [&](int32_t index, const HostControlDescriptor& control) {
        if (control.kind == ControlKindEnum) return SelectItem(index, text);
        ControlValue current;
        // The length is checked before a ControlValue is built from the text. Integer and float
        // controls refuse text instead of parsing it.
        return text.size() <= ControlValue::kMaxTextLength && Read(index, &current) &&
               current.Type() == ValueType::kString && Write(index, ControlValue(text));
    });
}

bool ORVTech_UtilBase::GetControlInt(const char* key, int32_t* out) {
    return out && WithControl(key, [&](int32_t index, const HostControlDescriptor& control) {
               ControlValue current;
               if (control.kind == ControlKindEnum || !Read(index, &current)) return false;
               *out = ToHost(current, control);
               return true;
           });
}

bool ORVTech_UtilBase::GetControlString(const char* key, const char** out) {
    return out && WithControl(key, [&](int32_t index, const HostControlDescriptor& control) {
               ControlValue current;
               if (control.kind != ControlKindEnum || !Read(index, &current)) return false;
               const auto values = m_controls.ItemValues(index);
               // Values and itemKeys run in parallel, so a position in one serves the other: with
               // values 0, 2, 5 and a current 5, the position is 2 and itemKeys[2] is returned.
               const auto chosen = std::ranges::find(values, current.AsInt());
               if (chosen == values.end()) return false;
               *out = control.itemKeys[chosen - values.begin()];
               return true;
           });
}

bool ORVTech_UtilBase::Init(int32_t channels, int32_t sampleRate) {
    return FalseOnException([&] {
        bool changed = false;
        if (m_utility->Init(sampleRate, &changed) != kUtilityOk) return false;
        // Stored after the utility has accepted the rate, so a refused Init leaves the earlier
        // count in force.
        m_channels = static_cast<uint32_t>(channels);
        return true;
    });
}

bool ORVTech_UtilBase::Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t /*reserved*/) {
    if (frames < 0) return false;
    // The count starts at 0, so audio also passes through, and the call succeeds, until an Init
    // has worked.
    if (m_channels < kSpeakerChannels) {
        PassThrough(in, out, frames);
        return true;
    }
    const FlushToZeroGuard audioMode;
    return FalseOnException([&] { return ProcessStereo(in, out, frames); });
}

bool ORVTech_UtilBase::ProcessStereo(const ChannelNode* in, const ChannelNode* out, int32_t frames) {
    const StereoIo input{FindChannelBuffer(kLeftChannelId, in), FindChannelBuffer(kRightChannelId, in)};
    const StereoIo output{FindChannelBuffer(kLeftChannelId, out), FindChannelBuffer(kRightChannelId, out)};
    // The local arrays hold 256 frames, so a longer block must be refused before the copies below.
    // Shorter ones go on to the utility, which may refuse them.
    if (!input.left || !input.right || !output.left || !output.right || frames > kSpeakerBlockFrames) {
        return false;
    }

    // The utility works on a clean copy, so it does not matter how the host's buffers overlap, and a
    // refused block leaves them as they were.
    alignas(16) float left[kSpeakerBlockFrames];
    alignas(16) float right[kSpeakerBlockFrames];
    CopyCleanSamples(input.left, left, frames);
    CopyCleanSamples(input.right, right, frames);

    float* channels[] = {left, right};
    AudioBuffer block{kSpeakerChannels, static_cast<uint32_t>(frames), kFloat32Format, channels};
    // Input and output are the same block, so the utility works in place on the local arrays.
    if (m_utility->Process(&block, &block) != kUtilityOk) return false;
    copyStereo({left, right}, output, frames);
    return true;
}

uint32_t ORVTech_UtilBase::ReadVersion(ProcessInfoId id) {
    int numbers[4] = {};
    // Parts absent from the text stay 0, and a fifth part is not read.
    std::sscanf(InfoOf(*m_utility, id).AsText(), "%d.%d.%d.%d", &numbers[0], &numbers[1], &numbers[2],
                &numbers[3]);
    uint32_t version = 0;
    for (const int number : numbers) version = version << 8 | static_cast<uint32_t>(number);
    return version;
}

bool ORVTech_UtilBase::Write(int32_t index, const ControlValue& value) {
    bool changed = false;
    // Whether the value changed is dropped: writing the value a control already has succeeds if
    // the utility says so.
    return m_utility->SetControl(index, &value, &changed) == kUtilityOk;
}

bool ORVTech_UtilBase::SelectItem(int32_t index, std::string_view itemKey) {
    const HostControlDescriptor& control = m_controls.All()[index];
    const auto values = m_controls.ItemValues(index);
    for (std::size_t item = 0; item < values.size(); ++item) {
        // A refused write does not end the search, so a later item with the same key would still
        // be tried.
        if (control.itemKeys[item] == itemKey && Write(index, values[item])) return true;
    }
    return false;
}

}  // namespace orv
