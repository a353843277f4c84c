// The controls of the Kiva 3D chain. The owner reads the whole record, changes a word and applies it.
#pragma once

#include "orv_chain3d/controls.h"
#include "orv_ks3d/ks3d.h"

namespace orv {

struct KS3DNv3dGroup {
    VirtualiserWords virtualiser;
    Orv3dWords orv3d;
    SpaceWords space{.apexLevel = 0.4f, .hpfPreset = kSpaceHpf80Hz};
};

struct KS3DLimiterGroup : LimiterWords {
    std::int32_t lookAhead = 150;  ///< Frames, `kLimiterMinLookAhead`..`kLimiterMaxLookAhead`.
    std::int32_t softClip = 0;
    float clipLevel = 0.2f;
};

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
    InputGainGroup gains;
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

}  // namespace orv
