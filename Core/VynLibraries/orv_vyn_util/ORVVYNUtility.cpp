/*
 * Maps each control index to a row of one table, which names the setter, the member that holds the
 * value and the engine parameter behind it. MySetControl checks the index under the mutex and
 * calls the row's setter; SetParameter, the plain case, stores the value and then sends it through
 * VynShim_SetParam. MyGetControl answers from the stored members without asking the engine. Enable
 * and Downmix share m_downmix, because a disabled technology is played as a downmix. The channel
 * count given to SetStreamFormat decides which room control takes effect.
 */
#include "VynLibraries/orv_vyn_util/ORVVYNUtility.h"

#include "VynLibraries/orv_vyn_util/VYNMutexGuard.h"
#include "VynLibraries/orv_vyn_util/VynShims.h"

namespace orv {
namespace {

constexpr const LogSource& kLog = kVynUtilityLog;
constexpr const char* kSetControl = "ORVVYNUtility::MySetControl";

/// What an operation answers when the engine refuses it or the mutex is not to be had.
constexpr UtilityStatus kRefused = kUtilityOutOfRange;

// The caller learns only success or refusal; the engine's exact status appears at most in the log.
UtilityStatus ResultOf(VynStatus status) { return vynFailed(status) ? kRefused : kUtilityOk; }

ControlDescriptor Number(const char* label, std::int32_t min, std::int32_t max, std::uint32_t flags = 0) {
    // The second name is the label with a prefix: "Gain" becomes "VYN-Gain".
    return {label, ORVUtilString("VYN-") + label, 0, min, max, 1, 0, flags};
}

ControlDescriptor Switch(const char* label, std::int32_t defaultValue = 0) {
    ControlDescriptor descriptor = Number(label, 0, 1);
    // The default is set explicitly, so a switch starts at 0 unless its row says otherwise, as
    // "Remap Channels" does with 1.
    descriptor.defaultValue = defaultValue;
    return descriptor;
}

}  // namespace

// The table is built on the first call and shared by all instances, which is why rows hold
// pointers to members and not values. A row's position is its control index, so inserting or
// moving rows renumbers the controls. Enable and Remap Channels name no target, since their
// setters do not use one.
std::span<const ORVVYNUtility::Control> ORVVYNUtility::Controls() {
    using Self = ORVVYNUtility;
    // clang-format off
    static const Control controls[] = {
        {{"Enable", "VYN-Process Enable", 0, 0, 1, 1, 0, ControlFlagToggle},
         &Self::SetEnable, &Self::m_process_enable},
        {Number("Multi-Ch Room Model Id", 0, 100),
         &Self::SetRoom, &Self::m_multiChRoomId, ZEL_PARAM_VYN_APP_ROOM_ID_I32},
        {Number("Stereo Room Model Id", 0, 100),
         &Self::SetRoom, &Self::m_stereoRoomId, ZEL_PARAM_VYN_APP_ROOM_ID_I32},
        {{"ZELCS File", "VYN-ZELCS File", 0, "", "", "", 0, ControlFlagToggle},
         &Self::SetFile, nullptr, ZEL_PARAM_VYN_APP_ZELCS_FILE_STR},
        {Number("Headphone EQ Id", 0, INT32_MAX),
         &Self::SetParameter, &Self::m_headphone_eq_id, ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32, "m_headphone_eq_id"},
        {Number("Gain", -144000, 0, ControlFlagDecibels),
         &Self::SetParameter, &Self::m_gain, ZEL_PARAM_VYN_GAIN_I32, "m_gain"},
        {Switch("Super Stereo"),
         &Self::SetSuperStereo, &Self::m_superstereo, ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32, "m_superstereo"},
        {Switch("Bypass Headphone EQ"),
         &Self::SetParameter, &Self::m_bypasshpeq, ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32, "m_bypasshpeq"},
        {Switch("Bypass Convolution"),
         &Self::SetParameter, &Self::m_bypassconvol, ZEL_PARAM_VYN_BYPASS_CONV_I32, "m_bypassconvol"},
        {Switch("Bypass Reverb"),
         &Self::SetParameter, &Self::m_bypassreverb, ZEL_PARAM_VYN_BYPASS_REVERB_I32, "m_bypassreverb"},
        {Switch("Downmix"),
         &Self::SetDownmix, &Self::m_downmix, ZEL_PARAM_VYN_DOWNMIX_MODE_I32, "m_downmix"},
        {Switch("Limiter"),
         &Self::SetParameter, &Self::m_limiter, ZEL_PARAM_VYN_LIMITER_I32, "m_limiter"},
        {Switch("Remap Channels", 1),
         &Self::SetRemap, &Self::m_remapChannels},
    };
    // clang-format on
    return controls;
}

// The table must already be constructed, which ORVTech_Vyn ensures by declaring it before its
// utility. It is overwritten as a whole, with its instance carried over. Parameters are routed
// through the shims, so that the room-model layer sees them first, while destroy, reset and
// process lead straight to the engine.
ORVVYNUtility::ORVVYNUtility(VynSdkCallTable* callTable) : m_callTable(callTable) {
    if (const TimedMutex::Error error = m_mutex.creationError()) {
        DebugLog(kLog.In("ORVVYNUtility::ORVVYNUtility"), "Error: 0x%p >> CreateMutex() call failed: %d\n",
                 EngineInLog(), error);
    }
    *callTable = {callTable->instance, VynShim_GetInstanceSize, VynShim_CreateInstance,
                  vyn_destroy,         VynShim_InitInstance,    vyn_reset,
                  VynShim_GetParam,    VynShim_SetParam,        vyn_process};
    AddProcessInfo();
}

void ORVVYNUtility::AddProcessInfo() {
    const VYNMutexGuard guard(m_mutex, "ORVVYNUtility::AddProcessInfo");
    // Without the mutex the utility stays undescribed: no rates, formats or controls are added.
    if (!guard) return;

    static const ProcessInfo info{.name = "ZEL Vyntra",
                                  .shortName = "VYN",
                                  .techVersion = "",
                                  .libVersion = "",
                                  .inputChannels = kVynMaxInputs,
                                  .outputChannels = kVynEars,
                                  .blockSize = 1,
                                  .internalBlockSize = kVynBlockFrames};
    SetProcessInfo(info);
    for (const std::uint32_t rate : {44100, 48000}) AddSampleRate(rate);
    AddFormat(kFloat32Format);
    for (const std::uint32_t bits : {32, 24, 16}) AddFormat({bits, 0, 1});
    // Descriptors come from the same rows that MySetControl and MyGetControl index, which keeps
    // descriptions and setters in step.
    AddControls(Controls(), &Control::descriptor);
}

// Only stores the two values. A room is sent by SetRoom, which reads the channel count at that
// moment.
void ORVVYNUtility::SetStreamFormat(std::int32_t channels, std::int32_t sampleRate) {
    m_channels = channels;
    m_sampleRate = sampleRate;
}

void ORVVYNUtility::KeepDisabledAfterReset(const SourceLocation& where) {
    // While disabled, m_downmix is 1: SetEnable put it there and SetDownmix leaves it alone, so
    // sending it restores the downmix. While enabled nothing is sent, and the engine keeps its
    // default even if m_downmix reads 1.
    if (!m_process_enable) SendDownmixMode(where);
}

UtilityStatus ORVVYNUtility::MyInit(std::int32_t sampleRate, bool* /*changed*/) {
    constexpr const char* kFunction = "ORVVYNUtility::MyInit";
    const VYNMutexGuard guard(m_mutex, kFunction);
    if (!guard) return kRefused;
    DebugLog(kLog.In(kFunction), "MyInit\n");
    // The engine is not told of this rate; ORVTech_Vyn::Init does that.
    m_sampleRate = sampleRate;
    return kUtilityOk;
}

UtilityStatus ORVVYNUtility::MyProcess(const AudioBuffer* in, AudioBuffer* out) {
    constexpr const char* kFunction = "ORVVYNUtility::MyProcess";
    const VYNMutexGuard guard(m_mutex, kFunction);
    if (!guard) return kRefused;
    DebugLog(kLog.In(kFunction), "MyProcess\n");
    // Only judges whether the buffers would be acceptable: at most one block, with the same
    // supported format on both sides. No samples are read or written.
    const bool acceptable =
        in->frames <= kVynBlockFrames && in->format == out->format && IsFormatSupported(in->format);
    return acceptable ? kUtilityOk : kUtilityUnsupported;
}

UtilityStatus ORVVYNUtility::MyGetControl(std::int32_t index, ControlValue* out) {
    const VYNMutexGuard guard(m_mutex, "ORVVYNUtility::MyGetControl");
    if (!guard) return kRefused;
    if (index < 0 || index >= std::ssize(Controls())) return kUtilityUnsupported;
    // A null member marks the one text control, whose value is the file path.
    const auto member = Controls()[index].member;
    *out = member ? ControlValue(this->*member) : ControlValue(m_zelcsFile);
    return kUtilityOk;
}

UtilityStatus ORVVYNUtility::MySetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    *changed = false;
    // `changed` stays false on each path below, even when the setter stores a new value.
    const VYNMutexGuard guard(m_mutex, kSetControl);
    if (!guard) return kRefused;
    if (index < 0 || index >= std::ssize(Controls())) {
        DebugLog(kLog.In(kSetControl), "Error: 0x%p >> unsupported VYN control = %d\n", EngineInLog(), index);
        return kUtilityUnsupported;
    }
    const Control& control = Controls()[index];
    // The row is passed along so that one setter can serve several controls.
    return (this->*control.set)(control, *value);
}

/// Disabled, the engine plays its plain downmix, so the latency does not change.
UtilityStatus ORVVYNUtility::SetEnable(const Control& /*control*/, const ControlValue& value) {
    // Any nonzero value becomes 1, so the comparison below holds. Setting 5 while enabled counts
    // as no change and sends nothing.
    const std::int32_t enable = value.AsInt() != 0;
    DebugLog(kLog.In(kSetControl), "0x%p >> m_process_enable = %d, newProcEnable = %d\n", EngineInLog(),
             m_process_enable, enable);
    UtilityStatus result = kUtilityOk;
    if (enable != m_process_enable) {
        // Has to be set before SendDownmixMode, which sends this member. An earlier Downmix choice
        // is not remembered: with Downmix at 1, disabling and enabling again leaves it at 0.
        m_downmix = enable ? 0 : 1;
        result = SendDownmixMode(kLog.In(kSetControl));
    }
    // Stored even if the engine refused the mode, so repeating the same value does not try again.
    m_process_enable = enable;
    DebugLog(kLog.In(kSetControl), "m_process_enable=%d\n", m_process_enable);
    return result;
}

UtilityStatus ORVVYNUtility::SendDownmixMode(const SourceLocation& where) {
    const VynStatus status =
        VynShim_SetParam(m_callTable->instance, ZEL_PARAM_VYN_DOWNMIX_MODE_I32, &m_downmix);
    DebugLog(where,
             vynFailed(status) ? "Error: 0x%p >> set ZEL_PARAM_VYN_DOWNMIX_MODE_I32 to %d faild\n"
                               : "OK: 0x%p >> set ZEL_PARAM_VYN_DOWNMIX_MODE_I32 to %d\n",
             EngineInLog(), m_downmix);
    return ResultOf(status);
}

/// Of the two room controls, only the one for the present channel count selects a room.
UtilityStatus ORVVYNUtility::SetRoom(const Control& control, const ControlValue& value) {
    // This must be a reference to the member itself, because the next line tells the two controls
    // apart by address.
    const std::int32_t& room = this->*control.member = value.AsInt();
    // With 6 channels, setting the stereo room to 12 stores 12 and succeeds without reaching the
    // engine. Counts up to 2, including the 0 before Init, select the stereo control.
    if (&room != (m_channels > 2 ? &m_multiChRoomId : &m_stereoRoomId)) return kUtilityOk;

    const VynStatus status = VynShim_SetParam(m_callTable->instance, control.target, &room);
    DebugLog(kLog.In(kSetControl),
             vynFailed(status) ? "Error: 0x%p >> VYN room id NOT set to [%d]\n"
                               : "OK: 0x%p >> VYN room id set to [%d]\n",
             EngineInLog(), room);
    return ResultOf(status);
}

UtilityStatus ORVVYNUtility::SetFile(const Control& control, const ControlValue& value) {
    m_zelcsFile = value.AsText();
    const char* path = m_zelcsFile.c_str();
    // The parameter takes the address of the text pointer, not the text itself. The path points
    // into m_zelcsFile and so remains valid until the next change of that member.
    const VynStatus status = VynShim_SetParam(m_callTable->instance, control.target, &path);
    DebugLog(kLog.In(kSetControl),
             vynFailed(status) ? "Error: 0x%p >> ZELCS file [%s] NOT set, %d.\n"
                               : "OK: 0x%p >> ZELCS file [%s] set, %d.\n",
             EngineInLog(), path, status);
    return ResultOf(status);
}

UtilityStatus ORVVYNUtility::SetParameter(const Control& control, const ControlValue& value) {
    // Stored before it is sent, so a refused value still reads back.
    const std::int32_t& stored = this->*control.member = value.AsInt();
    const VynStatus status = VynShim_SetParam(m_callTable->instance, control.target, &stored);
    DebugLog(kLog.In(kSetControl),
             vynFailed(status) ? "Error: 0x%p >> %s set NOT to %d, %d\n" : "OK: 0x%p >> %s set to %d, %d\n",
             EngineInLog(), control.nameInLog, stored, status);
    return ResultOf(status);
}

UtilityStatus ORVVYNUtility::SetSuperStereo(const Control& control, const ControlValue& value) {
    const UtilityStatus result = SetParameter(control, value);
    DebugLog(kLog.In(kSetControl), "OK: 0x%p >> m_ready = true \n", EngineInLog());
    return result;
}

UtilityStatus ORVVYNUtility::SetDownmix(const Control& control, const ControlValue& value) {
    // While disabled the value is dropped but reported as accepted. Storing it would overwrite the
    // 1 that KeepDisabledAfterReset relies on.
    return m_process_enable ? SetParameter(control, value) : kUtilityOk;
}

UtilityStatus ORVVYNUtility::SetRemap(const Control& /*control*/, const ControlValue& value) {
    // Nothing is sent to the engine; FindBuffers picks the new order up in the next Process call.
    m_remapChannels = value.AsInt();
    DebugLog(kLog.In(kSetControl), "m_remapChannels=%d\n", m_remapChannels);
    return kUtilityOk;
}

}  // namespace orv
