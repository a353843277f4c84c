// The process of the stand-alone bass technology.
#pragma once

#include "framework/ORVTech_UtilBase.h"
#include "lowra/ORVLRHDXUtility.h"

namespace orv {

class ORVTech_LRHDX final : public ORVTech_UtilBase {
public:
    static constexpr const char* kName = ORVLRHDXUtility::kName;

    ORVTech_LRHDX() { SetUtility(&m_lowra); }

    const char* GetName() override { return kName; }
    /// Takes over the running gains, so that a hand-over makes no jump in level. Controls stay as they are.
    bool CopyStateFrom(IORVDSP* other) override;

private:
    ORVLRHDXUtility m_lowra;
};

bool ORVTechCreateLRHDX(const char* name, IORVDSP** out);

}  // namespace orv
