// The controls of the Kiva 3D chain. The owner reads the whole record, changes a word and applies it.
#pragma once

#include <functional>

#include "orv_chain3d/controls.h"
#include "orv_ks3d/ks3d.h"

namespace orv {

struct KS3DNv3dGroup {
    VirtualiserWords virtualiser;
    Orv3dWords orv3d;
    SpaceWords space{.apexLevel = 0.4f, .hpfPreset = kSpaceHpf80Hz};
};

/// Applied to the virtual surround.
inline constexpr std::tuple kKS3DNv3dWords{
    part(&KS3DNv3dGroup::virtualiser, &Nv3dObject::core, kVirtualiserWords),
    part(&KS3DNv3dGroup::orv3d, path(&Nv3dObject::core, &Nv3dCore::orv3d), kOrv3dWords),
    part(&KS3DNv3dGroup::space, std::identity{}, kSpaceWords),
};

struct KS3DLimiterGroup : LimiterWords {
    std::int32_t lookAhead = 150;  ///< Frames, `kLimiterMinLookAhead`..`kLimiterMaxLookAhead`.
    std::int32_t softClip = 0;
    float clipLevel = 0.2f;
};

inline constexpr auto kKS3DLimiterWords =
    std::tuple_cat(kLimiterWords, std::tuple{
                                      within(&KS3DLimiterGroup::lookAhead, &HardLimiterObject::lookAhead,
                                             kLimiterMinLookAhead, kLimiterMaxLookAhead),
                                      stored(&KS3DLimiterGroup::softClip, &HardLimiterObject::softClip),
                                      level(&KS3DLimiterGroup::clipLevel, &HardLimiterObject::clipLevel),
                                  });

struct KS3DControls {
    MainGroup main;
    LvlhdGroup lvlhd;
    VcroGroup vcro;
    KS3DNv3dGroup nv3d;
    NvhpGroup nvhp;
    LrhdGroup lrhd;
    GeqGroup<kGeq5Bands> geq;
    std::int32_t hpfEnable = 1;
    AeqGroup aeq;
    MvolGroup mvol;
    KS3DLimiterGroup limiter;
    ToneGroup tone;
    InputGainGroup<kMainTechNone> gains;  ///< That of `kMainTechNone` is stored and drives nothing.
};

static_assert(sizeof(KS3DControls) == 66 * sizeof(std::int32_t));

void orv_ks3d_getControls(const KS3DChain* chain, KS3DControls* out);

/// Stops at the first refusal: `kDspUnsupported` for the main technology, else `kDspOutOfRange`.
DspStatus orv_ks3d_setControls(KS3DChain* chain, const KS3DControls* controls);

DspStatus orv_ks3d_setMainTech(KS3DChain* chain, std::int32_t tech);
DspStatus orv_ks3d_setNv3dControls(KS3DChain* chain, const KS3DNv3dGroup* controls);
DspStatus orv_ks3d_setLimiterControls(KS3DChain* chain, const KS3DLimiterGroup* controls);

// These are the shared setters as they stand. That of the headroom leaves the output gain to the record.

inline constexpr auto& orv_ks3d_setEnable = chain3d::setEnable;
inline constexpr auto& orv_ks3d_setHeadroomGain = chain3d::storeHeadroomGain<KS3DChain>;
inline constexpr auto& orv_ks3d_setLrhdControls = chain3d::setLrhdControls;
inline constexpr auto& orv_ks3d_setNvhpControls = chain3d::setNvhpControls;
inline constexpr auto& orv_ks3d_setGeqControls = chain3d::setGeqControls<KS3DChain, kGeq5Bands>;
inline constexpr auto& orv_ks3d_setAeqControls = chain3d::setAeqControls<KS3DChain>;
inline constexpr auto& orv_ks3d_setMvolControls = chain3d::setMvolControls<KS3DChain>;
inline constexpr auto& orv_ks3d_setToneControls = chain3d::setToneControls<KS3DChain>;
inline constexpr auto& orv_ks3d_setInputGains = chain3d::setInputGains<KS3DChain, kMainTechNone>;
inline constexpr auto& orv_ks3d_updateOutputGain = chain3d::updateOutputGain<KS3DChain>;
inline constexpr auto& orv_ks3d_setLrhdCustomCoefs = chain3d::setLrhdCustomCoefs<KS3DChain>;
inline constexpr auto& orv_ks3d_setCustomSpaceHpf = chain3d::setCustomSpaceHpf;

/// The chain and its calls under the names that code serving both products uses.
struct KS3DTraits {
    using Chain = KS3DChain;
    using Controls = KS3DControls;
    using RateConfig = KS3DRateConfig;
    static constexpr auto& create = orv_ks3d_create;
    static constexpr std::array inits{orv_ks3d_init32k, orv_ks3d_init44k, orv_ks3d_init48k};
    static constexpr auto& process = orv_ks3d_process;
    static constexpr auto& getControls = orv_ks3d_getControls;
    static constexpr auto& setControls = orv_ks3d_setControls;
    static constexpr auto& setEnable = orv_ks3d_setEnable;
    static constexpr auto& setHeadroomGain = orv_ks3d_setHeadroomGain;
    static constexpr auto& setMainTech = orv_ks3d_setMainTech;
    static constexpr auto& setLrhdControls = orv_ks3d_setLrhdControls;
    static constexpr auto& setLrhdCustomCoefs = orv_ks3d_setLrhdCustomCoefs;
    static constexpr auto& setCustomSpaceHpf = orv_ks3d_setCustomSpaceHpf;
};

}  // namespace orv
