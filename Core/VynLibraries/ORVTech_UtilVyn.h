// The process of the headphone technology. It owns one engine and drives it itself; its utility
// supplies the controls and the mutex under which every operation runs.
//
// Two to eight channels are rendered into output ids 0 and 1, and any other count is copied through.
// Processes share only what the room-model layer remembers, which the audio path never touches.
#pragma once

#include <array>
#include <cstdint>

#include "VynLibraries/orv_vyn_util/ORVVYNUtility.h"
#include "framework/ORVTech_UtilBase.h"

namespace orv {

class ORVTech_Vyn final : public ORVTech_UtilBase {
public:
    static constexpr const char* kName = "ZEL VYN";

    /// Should the engine not come about, the process exists all the same and its operations fail.
    ORVTech_Vyn();
    ~ORVTech_Vyn() override;

    const char* GetName() override { return kName; }
    int32_t GetBlockSize() override { return static_cast<int32_t>(m_config.blockSize); }
    bool CopyStateFrom(IORVDSP* /*other*/) override { return true; }

    /// Puts the engine's settings back to their defaults, without changing what the controls read.
    /// The room and the headphone EQ stay loaded, and a disabled process stays disabled.
    bool Init(int32_t channels, int32_t sampleRate) override;
    bool Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t reserved) override;

private:
    static constexpr int32_t kMostChannels = 8;

    static bool IsRendered(int32_t channels) { return channels >= 2 && channels <= kMostChannels; }

    VynStatus CreateEngine();
    VynStatus DestroyEngine();
    void ResetEngine();
    void LogChannelMasks();
    bool FindBuffers(const ChannelNode* in, const ChannelNode* out);
    VynStatus Render(int32_t frames);

    VynInstance* m_engine = nullptr;
    VynCreateConfig m_config;
    VynSdkCallTable m_callTable;
    ORVVYNUtility m_myUtil{&m_callTable};

    /// The host's buffers of the current call, in the engine's order; null where one is missing.
    std::array<const float*, kMostChannels> m_inputs{};
    std::array<float*, kMostChannels> m_outputs{};
    alignas(16) std::array<std::array<float, kVynBlockFrames>, kMostChannels> m_cleanInputs{};
    VynStatus m_lastStatus = VYN_OK;
};

bool ORVTechCreateVyn(const char* name, IORVDSP** out);

}  // namespace orv
