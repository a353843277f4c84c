// The utility of the stand-alone bass technology: one Lowra HDX chain and its twelve controls.
//
// The controls start at the chain's own values, not at the table's defaults. Init keeps them all.
// An enumeration refuses a value that it lacks; the chain's other controls ignore one outside their
// range and still succeed, which hosts may rely on.
#pragma once

#include <cstdint>

#include "framework/ControlTable.h"
#include "framework/ORVTechUtility.h"
#include "lowra/LrhdxDspHolder.h"

namespace orv {

class ORVLRHDXUtility : public ORVTechUtility {
public:
    static constexpr const char* kName = "ORV Lowra HDX";
    static constexpr std::uint32_t kStateBytes = 1232;

    ORVLRHDXUtility();

    /// Writes the running gains into `*size` bytes, or with a null buffer reports the size to provide.
    /// Neither of the two touches a buffer that is too short.
    virtual void GetState(void* buffer, std::uint32_t* size);
    virtual void SetState(const void* buffer, std::uint32_t size);

protected:
    /// Accepts any rate. At one that is not listed, blocks pass through unchanged.
    UtilityStatus MyInit(std::int32_t sampleRate, bool* changed) override;
    UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) override;
    UtilityStatus MySetControl(std::int32_t index, const ControlValue* value, bool* changed) override;
    UtilityStatus MyGetControl(std::int32_t index, ControlValue* out) override;
    std::int32_t MyGetControlState(std::int32_t index) override;

private:
    void AddChainControls();
    void AddCustomSizeControls();
    UtilityStatus ChooseSize(bool* changed);
    [[nodiscard]] bool Accepts(const AudioBuffer& block) const;

    std::int32_t m_sampleRate = 44100;
    LrhdxDspHolder m_holder;
    ControlTable m_table{"LRHDX-"};
};

}  // namespace orv
