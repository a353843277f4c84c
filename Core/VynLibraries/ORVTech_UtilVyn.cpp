/*
 * Creates one headphone engine, sets it up for the host's stream format and feeds it audio a block
 * at a time. Each of these operations first takes the utility's mutex and gives up without it.
 * Init hands the channel count to the utility, and Process reads it back to choose between copying
 * and rendering; until Init has run the count is 0, so audio is copied. For rendering, FindBuffers
 * stores the host's pointers in members that Render then walks. Control changes reach the same
 * engine through the call table's instance.
 */
#include "VynLibraries/ORVTech_UtilVyn.h"

#include <algorithm>
#include <span>

#include "VynLibraries/orv_vyn_util/VYNMutexGuard.h"
#include "VynLibraries/orv_vyn_util/VynShims.h"
#include "engine/channel_mask.h"
#include "engine/instance.h"
#include "float_mode.h"
#include "framework/Factory.h"
#include "framework/HostAudio.h"

namespace orv {
namespace {

constexpr LogSource kLog{"ORVTech_UtilVyn"};
// ResetEngine and LogChannelMasks log under this name too, as both run as steps of Init.
constexpr const char* kInit = "ORVTech_Vyn::Init";
constexpr const char* kProcess = "ORVTech_Vyn::Process";

/// The host's channel id for each input of the engine, which has the centre first and, in 5.1, LFE
/// last. Empty for a count whose channels go in as they come.
std::span<const int32_t> EngineOrder(int32_t channels) {
    // The position is the engine's input and the value the host's id. In 5.1, input 0 takes id 2,
    // the centre, and input 5 takes id 3, the LFE.
    static constexpr int32_t kOrder5_1[] = {2, 0, 1, 4, 5, 3};
    static constexpr int32_t kOrder7_1[] = {2, 0, 1, 3, 4, 5, 6, 7};
    if (channels == std::ssize(kOrder5_1)) return kOrder5_1;
    if (channels == std::ssize(kOrder7_1)) return kOrder7_1;
    return {};
}

/// Without a room of the running rate the engine refuses each block that it renders, so the calls
/// that only fill its buffer hand out silence that is not to be played either.
bool CanRender(VynInstance* engine) {
    const VynInstance* live = liveInstance(engine);
    return live && vyn_core_checkReady(live->core) == VYN_OK;
}

// Matches the %x of the log format. Of a 64-bit address only the low half is kept: 0x7ff612345678
// is logged as 0x12345678.
unsigned LowBits(const void* address) {
    return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(address));
}

}  // namespace

// The utility, a member, is complete by now and has filled in the table's functions, so
// CreateEngine has only the instance to add.
ORVTech_Vyn::ORVTech_Vyn() {
    SetUtility(&m_myUtil);
    CreateEngine();
}

ORVTech_Vyn::~ORVTech_Vyn() {
    // The engine is destroyed while the arguments of this log call are evaluated, so removing the
    // line would remove the destruction as well.
    DebugLog(kLog.In("ORVTech_Vyn::~ORVTech_Vyn"), "rc=0x%x\n", static_cast<unsigned>(DestroyEngine()));
}

VynStatus ORVTech_Vyn::CreateEngine() {
    constexpr const char* kFunction = "ORVTech_Vyn::Create";
    const VYNMutexGuard guard(m_myUtil.Mutex(), kFunction);
    if (!guard) return VYN_ERR_STATE;

    const VynStatus status = VynShim_CreateInstance(&m_engine);
    if (vynFailed(status)) return status;
    // Controls find the engine through the table, so it must hold the same pointer as m_engine.
    m_callTable.instance = m_engine;
    DebugLog(kLog.In(kFunction), "0x%p >> created, rc=%d\n", static_cast<void*>(m_engine), status);
    // A status that passes vynFailed without being VYN_OK is reported as a lack of memory, as is a
    // null engine.
    return m_engine && status == VYN_OK ? VYN_OK : VYN_ERR_NO_MEMORY;
}

VynStatus ORVTech_Vyn::DestroyEngine() {
    constexpr const char* kFunction = "ORVTech_Vyn::Destroy";
    const VYNMutexGuard guard(m_myUtil.Mutex(), kFunction);
    if (!guard) return VYN_ERR_STATE;

    const VynStatus status = vyn_destroy(m_engine);
    DebugLog(kLog.In(kFunction), "0x%p >> destroyed, rc=%d\n", static_cast<void*>(m_engine), status);
    // Both pointers are cleared together, so neither the process nor the controls keep the
    // destroyed instance.
    m_callTable.instance = m_engine = nullptr;
    return status;
}

bool ORVTech_Vyn::Init(int32_t channels, int32_t sampleRate) {
    const VYNMutexGuard guard(m_myUtil.Mutex(), kInit);
    if (!guard) return false;

    m_myUtil.SetStreamFormat(channels, sampleRate);
    // The reset has to come before the parameters below, because it returns the engine's settings
    // to their defaults and would undo them.
    ResetEngine();
    DebugLog(kLog.In(kInit), "0x%p >> m_myUtil.m_channels=%d, m_myUtil.m_sampleRate=%d\n",
             static_cast<void*>(m_engine), channels, sampleRate);

    const bool rateAccepted = vyn_setParam(m_engine, ZEL_PARAM_INPUT_SAMPLERATE_I32, &sampleRate) == VYN_OK;
    if (!rateAccepted) {
        DebugLog(kLog.In(kInit), "Error: set ZEL_PARAM_INPUT_SAMPLERATE_I32 failed, nSampleRate=%d\n",
                 sampleRate);
    }
    if (vyn_setParam(m_engine, ZEL_PARAM_OUTPUT_SAMPLERATE_I32, &sampleRate) != VYN_OK) {
        DebugLog(kLog.In(kInit), "Error: set ZEL_PARAM_OUTPUT_SAMPLERATE_I32 failed, nSampleRate=%d\n",
                 sampleRate);
    }
    if (vyn_setParam(m_engine, ZEL_PARAM_INPUT_CHANNELS_I32, &channels) != VYN_OK) {
        DebugLog(kLog.In(kInit), "Error: set ZEL_PARAM_INPUT_CHANNELS_I32 failed, nChannels=%d\n", channels);
    }
    LogChannelMasks();
    // Only the input rate decides the result, and only for a rendered count. With a refused rate,
    // 2 channels make Init fail, while 1 channel succeeds because its audio is merely copied. The
    // other refusals are just logged.
    return rateAccepted || !IsRendered(channels);
}

void ORVTech_Vyn::ResetEngine() {
    if (vyn_setParam(m_engine, ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL, nullptr) != VYN_OK) {
        DebugLog(kLog.In(kInit), "Error: set ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL failed\n");
    }
    if (vyn_setParam(m_engine, ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL, nullptr) != VYN_OK) {
        DebugLog(kLog.In(kInit), "Error: set ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL failed\n");
    }
    // This must follow the reset, which has just put the engine's downmix mode back to its
    // default.
    m_myUtil.KeepDisabledAfterReset(kLog.In(kInit));
}

void ORVTech_Vyn::LogChannelMasks() {
    const auto mask = [&](VynParamId id) {
        // Starts at 0 so that a read which fills in nothing is logged as an empty mask.
        VynChannelMask value = 0;
        vyn_getParam(m_engine, id, &value);
        return static_cast<unsigned>(value);
    };
    DebugLog(kLog.In(kInit), "get ZEL_PARAM_INPUT_CHANNEL_MASK_I64, mask=0x%x\n",
             mask(ZEL_PARAM_INPUT_CHANNEL_MASK_I64));
    DebugLog(kLog.In(kInit), "get ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64, mask=0x%x\n",
             mask(ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64));
}

bool ORVTech_Vyn::Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t /*reserved*/) {
    const VYNMutexGuard guard(m_myUtil.Mutex(), kProcess);
    if (!guard || frames < 0) return false;
    if (!IsRendered(m_myUtil.Channels())) {
        DebugLog(kLog.In(kProcess), "!!! VYN BY-PASSED !!! \n");
        PassThrough(in, out, frames);
        return true;
    }
    // Fills m_inputs and m_outputs for this call; Render must not run before it.
    if (!FindBuffers(in, out)) return false;

    m_lastStatus = Render(frames);
    DebugLog(kLog.In(kProcess),
             m_lastStatus == VYN_OK ? "*** OK: 0x%p >> processing, rc=%d ***\n"
                                    : "*** Error: 0x%p >> processing failed, rc=%d ***\n",
             static_cast<void*>(m_engine), m_lastStatus);
    return m_lastStatus == VYN_OK && CanRender(m_engine);
}

/// In a remapped layout a missing buffer is left for the engine to refuse.
bool ORVTech_Vyn::FindBuffers(const ChannelNode* in, const ChannelNode* out) {
    // A count of 0 yields an empty order, so switching the remapping off sends each channel to the
    // input of its own number. With 6 channels, input 0 reads host id 2 when remapped and id 0
    // when not.
    const auto order = EngineOrder(m_myUtil.RemapsChannels() ? m_myUtil.Channels() : 0);
    // Process has already limited the count to 2 through 8, so the index stays within both arrays.
    for (int32_t i = 0; i < m_myUtil.Channels(); ++i) {
        m_inputs[i] = FindChannelBuffer(order.empty() ? i : order[i], in);
        m_outputs[i] = FindChannelBuffer(i, out);
        // Without a remapped order each channel needs an output buffer too, although Render writes
        // only the first two.
        if (order.empty() && (!m_inputs[i] || !m_outputs[i])) {
            DebugLog(kLog.In(kProcess), "Error: ptrsIn[%d]=0x%x, ptrsOut[%d]=0x%x\n", i, LowBits(m_inputs[i]),
                     i, LowBits(m_outputs[i]));
            return false;
        }
    }
    return true;
}

/// The engine reads a clean copy of the input, made one block at a time.
VynStatus ORVTech_Vyn::Render(int32_t frames) {
    const FlushToZeroGuard audioMode;
    VynStatus status = VYN_OK;
    int32_t done = 0;
    // Two and a half blocks of frames take three passes, the last one half full. Zero frames still
    // make one pass with a count of 0, so the engine's status is obtained in that case too.
    do {
        const int32_t count = std::min<int32_t>(frames - done, kVynBlockFrames);
        std::array<const void*, kVynMaxInputs> inputs{};
        std::array<void*, kVynEars> ears{};
        for (int32_t i = 0; i < m_myUtil.Channels(); ++i) {
            // The entry stays null, which is how the engine learns of a missing input.
            if (!m_inputs[i]) continue;
            CopyCleanSamples(m_inputs[i] + done, m_cleanInputs[i].data(), count);
            inputs[i] = m_cleanInputs[i].data();
        }
        for (std::size_t ear = 0; ear < ears.size(); ++ear) {
            // A missing ear must stay null; adding `done` would turn it into a bogus address.
            ears[ear] = m_outputs[ear] ? m_outputs[ear] + done : nullptr;
        }

        // The first status other than VYN_OK ends the loop, so the remaining frames are not
        // rendered and Process returns false.
        status = vyn_process(m_engine, inputs.data(), 1, VynSampleFormat::kFloat32, ears.data(), 1,
                             VynSampleFormat::kFloat32, static_cast<std::uint32_t>(count));
        done += count;
    } while (status == VYN_OK && done < frames);
    return status;
}

bool ORVTechCreateVyn(const char* name, IORVDSP** out) {
    if (!CreateIfNamed<ORVTech_Vyn>(name, out)) return false;
    ORVAPOUtils::PrintVersionBanner(ORVTech_Vyn::kName, kVynVersion);
    return true;
}

}  // namespace orv
