// The process behind "ORV Lumo Sound".
#pragma once

#include "framework/Factory.h"
#include "lumo/ORVLmoSnd2Utility.h"

namespace orv {

// Runs the Lumo Sound wrapper as a process that a host creates by name. CopyStateFrom succeeds
// without copying, as the inner utility keeps no state blob.
class ORVTech_LumoSnd final : public ORVTech_UtilBase {
public:
    static constexpr const char* kName = "ORV Lumo Sound";

    ORVTech_LumoSnd() { SetUtility(&m_wrapper); }

    const char* GetName() override { return kName; }
    bool CopyStateFrom(IORVDSP* /*other*/) override { return true; }

private:
    ORVLmoSnd2Utility m_wrapper;
};

inline bool ORVTechCreateLumoSnd(const char* name, IORVDSP** out) {
    return CreateIfNamed<ORVTech_LumoSnd>(name, out);
}

}  // namespace orv
