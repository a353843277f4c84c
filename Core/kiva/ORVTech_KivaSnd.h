// The process behind "ORV Kiva Sound".
#pragma once

#include "framework/Factory.h"
#include "kiva/ORVKS3D2Utility.h"

namespace orv {

class ORVTech_KivaSnd final : public ORVTech_UtilBase {
public:
    static constexpr const char* kName = "ORV Kiva Sound";

    ORVTech_KivaSnd() { SetUtility(&m_wrapper); }

    const char* GetName() override { return kName; }
    bool CopyStateFrom(IORVDSP* /*other*/) override { return true; }

    /// Logs the first block, and no other.
    bool Process(ChannelNode* in, ChannelNode* out, int32_t frames, int32_t reserved) override;

private:
    bool m_firstCall = true;
    ORVKS3D2Utility m_wrapper;
};

/// Also prints the version banner.
bool ORVTechCreateKivaSnd(const char* name, IORVDSP** out);

}  // namespace orv
