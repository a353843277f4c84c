// The process interface, implemented once over a utility. This is the door between the host and
// the library: arguments are checked here and exceptions stop here.
#pragma once

#include <orvtech/orvtech.h>

#include "framework/HostControlList.h"
#include "framework/IORVTechUtility.h"
#include "framework/UtilityQueries.h"

namespace orv {

/// Runs an operation on the host's behalf. Running out of memory, or any other exception, fails it.
template <class Operation>
bool FalseOnException(Operation operation) noexcept {
    try {
        return operation();
    } catch (...) {
        return false;
    }
}

/// A process class embeds its utility and supplies `GetName` and `CopyStateFrom`.
class ORVTech_UtilBase : public IORVDSP {
public:
    void Destroy() override { delete this; }
    uint32_t GetTechVersion() override { return ReadVersion(InfoTechVersion); }
    uint32_t GetLibVersion() override { return ReadVersion(InfoLibVersion); }
    int32_t GetBlockSize() override { return InfoOf(*m_utility, InfoBlockSize).AsInt(); }
    int32_t GetReservedInfo() override { return InfoOf(*m_utility, InfoReserved11).AsInt(); }
    int32_t GetControls(const HostControlDescriptor** out) final;
    int32_t Reserved7(int32_t /*value*/) override { return 0; }
    bool SetControlInt(const char* key, int32_t value) override;
    bool SetControlString(const char* key, const char* value) override;
    bool GetControlInt(const char* key, int32_t* out) override;
    bool GetControlString(const char* key, const char** out) override;
    bool Reserved12(int32_t /*first*/, int32_t /*second*/) override { return false; }
    int32_t Reserved13(int32_t /*first*/, int32_t /*second*/) override { return 0; }
    bool Init(int32_t channels, int32_t sampleRate) override;
    bool Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t reserved) override;

    /// Builds the host control list unless there is one already, and returns its length.
    virtual int32_t SetUtility(IORVTechUtility* utility);

    virtual ~ORVTech_UtilBase() = default;
    ORVTech_UtilBase(const ORVTech_UtilBase&) = delete;
    ORVTech_UtilBase& operator=(const ORVTech_UtilBase&) = delete;

protected:
    ORVTech_UtilBase() = default;

private:
    /// Runs `operation(index, descriptor)` for the control with this key; false when there is none.
    template <class Operation>
    bool WithControl(const char* key, Operation operation);

    uint32_t ReadVersion(ProcessInfoId id);
    bool Read(int32_t index, ControlValue* out) { return m_utility->GetControl(index, out) == kUtilityOk; }
    bool Write(int32_t index, const ControlValue& value);
    bool SelectItem(int32_t index, std::string_view itemKey);
    bool ProcessStereo(const ChannelNode* in, const ChannelNode* out, int32_t frames);

    IORVTechUtility* m_utility = nullptr;
    uint32_t m_channels = 0;
    HostControlList m_controls;
};

}  // namespace orv
