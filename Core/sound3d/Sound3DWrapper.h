// The face that a 3D utility shows to a host.
//
// The wrapper hides the stages that the products do not offer and holds them at fixed settings, gives
// the other controls their public keys, and adds nine of its own: ceilings for three levels, one Voice
// Lift for all main technologies, a bass boost, and an output gain for each channel.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "framework/ControlTable.h"
#include "framework/ORVTechUtility.h"
#include "sound3d/ScaledLevel.h"
#include "sound3d/Sound3DUtility.h"

namespace orv {

/// Where the two wrappers differ. The lists add to those that both have; their keys carry no prefix.
struct WrapperProduct {
    const char* name;
    const char* shortName;
    const char* innerPrefix;
    const char* ownPrefix;
    std::span<const std::string_view> hiddenKeys;
    std::span<const std::string_view> voiceLiftEnableKeys;
    std::span<const std::string_view> voiceLiftLevelKeys;
};

/// An inner control that every `Init` puts back to a fixed value, or to the item with `itemKey`.
struct InnerPreset {
    const char* controlKey;
    const char* itemKey = nullptr;
    std::int32_t value = 0;
    std::int32_t controlIndex = -1;
};

class Sound3DWrapper : public ORVTechUtility {
public:
    /// Applies the presets and nothing else: the wrapper's own controls never take their listed defaults.
    void ResetToDefaults() final;

protected:
    explicit Sound3DWrapper(const WrapperProduct& product)
        : m_product(product), m_ownControls(product.ownPrefix) {}

    /// Ends a product's constructor.
    void Wrap(Sound3DUtility& inner);

private:
    struct OutputGain {
        float decibels = 0.0f;
        float linear = 1.0f;
    };

    UtilityStatus MyInit(std::int32_t sampleRate, bool* changed) final;
    UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) final;
    UtilityStatus MySetControl(std::int32_t index, const ControlValue* value, bool* changed) final;
    UtilityStatus MyGetControl(std::int32_t index, ControlValue* out) final;
    std::int32_t MyGetControlState(std::int32_t index) final;
    bool MyGetGroupName(std::int32_t group, char* out) final { return m_inner->GetGroupName(group, out); }

    void CopyProcessInfo();
    std::vector<ControlDescriptor> ExposeInnerControls();
    /// Remembers the index of an inner control that the wrapper drives. `name` is its key without prefix.
    void NoteInnerControl(std::int32_t index, std::string_view name, const ControlDescriptor& control);
    void AddOwnControls();

    [[nodiscard]] std::int32_t ExposedCount() const { return static_cast<std::int32_t>(m_indexMap.size()); }
    /// The scaled level that stands in front of an inner control, if any.
    ScaledLevel* LevelFor(std::int32_t innerIndex);
    void SetInner(std::int32_t innerIndex, const ControlValue& value);
    void SetInner(std::span<const std::int32_t> innerIndices, const ControlValue& value);

    WrapperProduct m_product;
    Sound3DUtility* m_inner = nullptr;
    std::vector<std::int32_t> m_indexMap;  ///< The inner index of each exposed control.
    ControlTable m_ownControls;
    std::vector<InnerPreset> m_presets;

    std::int32_t m_bassLevelInner = -1, m_sheenLevelInner = -1;
    std::vector<std::int32_t> m_voiceLiftEnableTargets, m_voiceLiftLevelTargets;

    std::int32_t m_voiceLiftEnable = 0;
    ScaledLevel m_bassLevel, m_sheenLevel, m_voiceLiftLevel;
    std::array<OutputGain, 2> m_outputGains;
};

}  // namespace orv
