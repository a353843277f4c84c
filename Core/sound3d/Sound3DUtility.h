// The body of the Lumo 3D and Kiva 3D utilities. It turns controls as a host sees them into the chain's
// controls record and filter coefficients, and runs the chain on blocks of 256 stereo frames.
//
// Setting a control reads the chain's record, changes one word and applies all of it. A value that the
// chain refuses is dropped without an error. The high-pass and the two parametric EQs are designers,
// whose controls follow the utility's own in that order.
#pragma once

#include "designers/ORVTechUtilityDesignerHpfLpf.h"
#include "designers/ORVTechUtilityDesignerPeq.h"
#include "framework/ControlTable.h"
#include "framework/ORVTechUtility.h"
#include "sound3d/Sound3DDspHolder.h"

namespace orv {

enum Sound3DGroup : std::uint32_t {
    kGroupMain,
    kGroupLevelling,
    kGroupDialog,
    kGroupZap,
    kGroupSurround,
    kGroupHeadphone,
    kGroupGeqTone,
    kGroupBassSheen,
    kGroupHighPass,
    kGroupPeqLeft,
    kGroupPeqRight,
    kGroupVolume,
    kGroupLimiter,
    kGroupAdvancedGain,
    kGroupCount,
};

/// Where the two products differ in what they share.
struct Sound3DProduct {
    const char* name;
    const char* shortName;
    VersionGetter getLibVersion;
    std::int32_t maxHpfOrder;
    MainTech defaultMainTech;
    bool keepsRefusedCustomSize;  ///< Otherwise it takes the value of the other custom size.

    const char* keyPrefix;
    const char* zapName;
    const char* zapGroupName;
    const char* dialogAmount;  ///< What the dialog enhancement's controls call their value.
    const char* bassReferenceLabel;
    const char* muteKey;
};

struct GeqBandName {
    const char* key;
    const char* label;
};

class Sound3DUtility : public ORVTechUtility, public IORVTechUtilityDesignerClient {
public:
    void AdjustDesignerAttribute(IORVTechUtilityDesigner* designer, std::int32_t local,
                                 std::int32_t attribute, ControlValue* value) final;
    void OnDesignerChanged(IORVTechUtilityDesigner* designer) final;

    /// Whether the chain is switched on, as cheaply as every block can afford.
    [[nodiscard]] bool IsChainEnabled() const { return m_dsp->IsEnabled(); }

protected:
    explicit Sound3DUtility(const Sound3DProduct& product);

    /// Ends a product's constructor, once its table is filled: every control takes its default.
    void Assemble(Sound3DDspHolder& dsp);

    /// Designs all filters for a new sample rate.
    virtual void DesignFilters();

    // The runs of rows that both tables hold.
    /// `techInputGains` from `kMainTechZap` on.
    void AddMainControls(MainGroup& main, std::span<float, kMainTechCount - kMainTechZap> techInputGains);
    void AddLevellingControls(LvlhdGroup& lvlhd);
    void AddDialogControls(VcroGroup& vcro);
    void AddBassControls(LrhdGroup& lrhd, float& bassReference);
    void AddVirtualiserControls(VirtualiserWords& virtualiser);
    void AddSpaceControls(SpaceWords& space);
    void AddHeadphoneControls(NvhpGroup& nvhp);
    void AddGeqControls(std::int32_t& enable, std::span<float> bandGains,
                        std::span<const GeqBandName> bandNames, float& inputGain);
    void AddToneControls(ToneGroup& tone, float& inputGain, float minInputGainDb);
    void AddCorrectionControls(std::int32_t& hpfEnable, AeqGroup& aeq, float& aeqInputGain);
    void AddVolumeControls(MvolGroup& mvol);
    void AddLimiterControls(LimiterWords& limiter, float& outputLevel);

    ControlTable& In(Sound3DGroup group) { return m_table.In(group); }
    [[nodiscard]] std::int32_t SampleRate() const { return m_sampleRate; }
    /// As last set, even if the chain refused it.
    [[nodiscard]] std::int32_t ChosenMainTech() const { return m_mainTech; }

private:
    static constexpr std::int32_t kMinCustomHz = 20;

    UtilityStatus MyInit(std::int32_t sampleRate, bool* changed) final;
    UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) final;
    UtilityStatus MySetControl(std::int32_t index, const ControlValue* value, bool* changed) final;
    UtilityStatus MyGetControl(std::int32_t index, ControlValue* out) final;
    std::int32_t MyGetControlState(std::int32_t index) final;
    bool MyGetGroupName(std::int32_t group, char* out) final;

    void BuildLockList();
    void DesignInto(IORVTechUtilityDesigner& designer, std::span<float> block) const;
    void CopyLeftPeqToRight();
    void DesignCustomSizes();
    void DesignCustomSpaceHpf();

    UtilityStatus ChooseMainTech(std::int32_t tech, bool* changed);
    UtilityStatus UpdatePeqLink(bool* changed);
    UtilityStatus KeepSizesInOrder(const LrhdGroup& lrhd, std::int32_t& newSize, std::int32_t otherSize);
    UtilityStatus AcceptCustomSize(std::int32_t& newSizeHz, std::int32_t otherSizeHz);

    Sound3DProduct m_product;
    ControlTable m_table;
    ORVTechUtilityDesignerPeq m_leftPeq, m_rightPeq;
    ORVTechUtilityDesignerHpfLpf m_highPass;
    Sound3DDspHolder* m_dsp = nullptr;
    std::vector<std::int32_t> m_lockList;  ///< The controls without effect while the EQs are linked.

    std::int32_t m_mainTech = INT32_MAX;
    std::int32_t m_sampleRate = 48000;
    std::int32_t m_customAudioHz = kMinCustomHz;
    std::int32_t m_customAnalysisHz = kMinCustomHz;
    std::int32_t m_customSpaceHpfHz = kMinCustomHz;
    LrhdCustomCoefs m_customSizeCoefs{};
    SpaceHpfRecord m_customSpaceHpf{};
    std::int32_t m_linkPeqSwitch = 0;
    bool m_peqLinked = false;
};

}  // namespace orv
