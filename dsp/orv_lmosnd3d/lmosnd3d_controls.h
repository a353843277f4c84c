// The controls of the Lumo 3D chain. The owner reads the whole record, changes a word and applies it.
#pragma once

#include <functional>

#include "orv_chain3d/controls.h"
#include "orv_lmosnd3d/lmosnd3d.h"

namespace orv {

// Has no ORV 3D words, unlike its Kiva 3D counterpart. In this chain they belong to ZAP HDX and
// sit in `ZaphdxGroup`.
struct LmoSnd3DNv3dGroup {
    VirtualiserWords virtualiser;
    // Only these two defaults are this chain's own. The other members of `SpaceWords` keep the
    // initialisers of that type.
    SpaceWords space{.apexLevel = 0.0f, .hpfPreset = kSpaceHpf200Hz};
};

/// Applied to the virtual surround.
inline constexpr std::tuple kLmoSnd3DNv3dWords{
    part(&LmoSnd3DNv3dGroup::virtualiser, &Nv3dObject::core, kVirtualiserWords),
    part(&LmoSnd3DNv3dGroup::space, std::identity{}, kSpaceWords),
};

// Each member has one row in `kZaphdxWords`. A member added here without a row would be carried in
// the record but never reach ZAP HDX.
struct ZaphdxGroup {
    std::int32_t enhanceMode = kZaphdxOrv3d;
    std::int32_t crossover = 1;
    std::int32_t orv3dMode = kOrv3dStereo;
    // Applied to the `stereo3d` object inside ZAP HDX, the same object whose mode `orv3dMode`
    // sets.
    Orv3dWords orv3d;
    float spannaCenterBoost = 0.5f;  ///< From `kSpannaMinCenterBoost`.
    float spannaSeparation = 0.2f;
    std::int32_t apexEnable = 1;
    float apexLevel = 0.4f;
};

// Each row pairs a word with its place in the object. `within` adds the accepted range, so a
// centre boost of 0.5 passes and 1.5 is refused. `through` names a setter to write by, for values
// that a plain store would not fully apply. `stored` has no range, and `part` applies a nested
// table to a nested object.
inline constexpr std::tuple kZaphdxWords{
    within(&ZaphdxGroup::enhanceMode, &ZaphdxObject::mode, kZaphdxNoWidening, kZaphdxSpanna),
    through(&ZaphdxGroup::crossover, &ZaphdxObject::crossover, &ZaphdxObject::setCrossover),
    within(&ZaphdxGroup::orv3dMode, path(&ZaphdxObject::stereo3d, &Orv3dObject::mode), kOrv3dMono,
           kOrv3dStereo),
    part(&ZaphdxGroup::orv3d, &ZaphdxObject::stereo3d, kOrv3dWords),
    within(&ZaphdxGroup::spannaCenterBoost, path(&ZaphdxObject::widening, &SpannaObject::centerBoost),
           kSpannaMinCenterBoost, 1.0f),
    through(&ZaphdxGroup::spannaSeparation, path(&ZaphdxObject::widening, &SpannaObject::separation),
            orv_zaphdx_setSpannaSeparation),
    stored(&ZaphdxGroup::apexEnable, &ZaphdxObject::apexEnable),
    through(&ZaphdxGroup::apexLevel, path(&ZaphdxObject::apexRight, &LevelFilter::level),
            orv_zaphdx_setApexLevel),
};

/// The words marked as carried are neither applied nor read.
struct LmoSnd3DControls {
    MainGroup main;
    LvlhdGroup lvlhd;
    VcroGroup vcro;
    std::int32_t ambiraHdEnable = 0, ambiraHdInputMode = 0;  ///< Carried.
    float ambiraHdOutputGain = 0.0f;                         ///< Carried.
    LmoSnd3DNv3dGroup nv3d;
    std::int32_t surroundEnable = 0;  ///< Carried.
    float surroundLevel = 0.0f;       ///< Carried.
    NvhpGroup nvhp;
    LrhdGroup lrhd;
    GeqGroup<kGeq10Bands> geq;
    std::int32_t hpfEnable = 1;
    AeqGroup aeq;
    MvolGroup mvol;
    // The shared limiter words alone: look-ahead, soft clip and clip level are not controls of
    // this chain.
    LimiterWords limiter;
    ToneGroup tone;
    ZaphdxGroup zaphdx;
    std::int32_t zaphdxHighBitRate = 0, zaphdxHeadphone = 0;  ///< Carried.
    float noneInputGain = 1.0f;                               ///< Carried: no stage runs for `kMainTechNone`.
    // Starts at `kMainTechZap`, which is why the gain for `kMainTechNone` is a separate word just
    // ahead of it. In the Kiva 3D record the group itself starts at `kMainTechNone`.
    InputGainGroup<kMainTechZap> gains;
};

// The record is 82 words of four bytes, 328 bytes, and the eight carried words count among them.
// Adding or dropping a word stops the build here, but swapping two words of the same size does
// not, so their order needs care.
static_assert(sizeof(LmoSnd3DControls) == 82 * sizeof(std::int32_t));

void orv_lmosnd3d_getControls(const LmoSnd3DChain* chain, LmoSnd3DControls* out);

/// Stops at the first refusal: `kDspUnsupported` for the main technology, else `kDspOutOfRange`.
DspStatus orv_lmosnd3d_setControls(LmoSnd3DChain* chain, const LmoSnd3DControls* controls);

DspStatus orv_lmosnd3d_setMainTech(LmoSnd3DChain* chain, std::int32_t tech);
// Declared here and not among the shared setters below because it also passes the words to the
// bass enhancer of ZAP HDX.
DspStatus orv_lmosnd3d_setLrhdControls(LmoSnd3DChain* chain, const LrhdGroup* controls);
// Checks its words by the same table as the whole record, so both refuse the same values.
DspStatus orv_lmosnd3d_setZaphdxControls(LmoSnd3DChain* chain, const ZaphdxGroup* controls);
DspStatus orv_lmosnd3d_setNv3dControls(LmoSnd3DChain* chain, const LmoSnd3DNv3dGroup* controls);

// These are the shared setters as they stand.

inline constexpr auto& orv_lmosnd3d_setEnable = chain3d::setEnable;
// Not the `storeHeadroomGain` of the Kiva 3D chain, which leaves the output gain to the record.
inline constexpr auto& orv_lmosnd3d_setHeadroomGain = chain3d::setHeadroomGain<LmoSnd3DChain>;
inline constexpr auto& orv_lmosnd3d_setNvhpControls = chain3d::setNvhpControls;
// The band count must be that of `geq` in the record, or the setter would take a different group
// type.
inline constexpr auto& orv_lmosnd3d_setGeqControls = chain3d::setGeqControls<LmoSnd3DChain, kGeq10Bands>;
inline constexpr auto& orv_lmosnd3d_setAeqControls = chain3d::setAeqControls<LmoSnd3DChain>;
inline constexpr auto& orv_lmosnd3d_setMvolControls = chain3d::setMvolControls<LmoSnd3DChain>;
inline constexpr auto& orv_lmosnd3d_setToneControls = chain3d::setToneControls<LmoSnd3DChain>;
// The first technology must match that of `gains` in the record, for the same reason.
inline constexpr auto& orv_lmosnd3d_setInputGains = chain3d::setInputGains<LmoSnd3DChain, kMainTechZap>;
inline constexpr auto& orv_lmosnd3d_updateOutputGain = chain3d::updateOutputGain<LmoSnd3DChain>;
inline constexpr auto& orv_lmosnd3d_setLrhdCustomCoefs = chain3d::setLrhdCustomCoefs<LmoSnd3DChain>;

/// The chain and its calls under the names that code serving both products uses.
struct LmoSnd3DTraits {
    using Chain = LmoSnd3DChain;
    using Controls = LmoSnd3DControls;
    using RateConfig = LmoSnd3DRateConfig;
    static constexpr auto& create = orv_lmosnd3d_create;
    // In ascending order of rate, so index 0 is 32 kHz and index 2 is 48 kHz. Code that picks an
    // init by index depends on this order.
    static constexpr std::array inits{orv_lmosnd3d_init32k, orv_lmosnd3d_init44k, orv_lmosnd3d_init48k};
    static constexpr auto& process = orv_lmosnd3d_process;
    static constexpr auto& getControls = orv_lmosnd3d_getControls;
    static constexpr auto& setControls = orv_lmosnd3d_setControls;
    static constexpr auto& setEnable = orv_lmosnd3d_setEnable;
    static constexpr auto& setHeadroomGain = orv_lmosnd3d_setHeadroomGain;
    static constexpr auto& setMainTech = orv_lmosnd3d_setMainTech;
    // Names the chain's own setter, so code written for both products reaches the ZAP HDX bass
    // without knowing of it.
    static constexpr auto& setLrhdControls = orv_lmosnd3d_setLrhdControls;
    static constexpr auto& setLrhdCustomCoefs = orv_lmosnd3d_setLrhdCustomCoefs;
    // Taken from `chain3d` directly, as this chain declares no name of its own for it.
    static constexpr auto& setCustomSpaceHpf = chain3d::setCustomSpaceHpf;
};

}  // namespace orv
