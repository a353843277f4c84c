#include "orv_lmosnd3d/lmosnd3d_controls.h"

namespace orv {
namespace {

using chain3d::SurroundRole;

constexpr chain3d::SurroundRoles kSurroundRoles{
    std::nullopt,
    std::nullopt,
    SurroundRole{.virtualises = true, .mode = kNv3dModeAmbiraHd, .apex = false},
    SurroundRole{.virtualises = true, .mode = kNv3dModeNv3d, .apex = false},
    std::nullopt,
    SurroundRole{.virtualises = false, .mode = SurroundRole::kKeepMode, .apex = true},
};

struct Setters {
    static constexpr auto& setMainTech = orv_lmosnd3d_setMainTech;
    static constexpr auto& setLrhdControls = orv_lmosnd3d_setLrhdControls;
    static constexpr auto& setGeqControls = orv_lmosnd3d_setGeqControls;
    static constexpr auto& setLimiterControls = chain3d::setLimiterWords;
    static constexpr auto& setInputGains = orv_lmosnd3d_setInputGains;

    static DspStatus setSpeakerTechControls(LmoSnd3DChain* chain, const LmoSnd3DControls* controls) {
        return Steps()
            .call(orv_lmosnd3d_setZaphdxControls, chain, &controls->zaphdx)
            .call(orv_lmosnd3d_setNv3dControls, chain, &controls->nv3d);
    }
};

/// A bad clarity is left for the next enhancer to refuse.
DspStatus setZaphdxBass(ZaphdxObject* zap, const LrhdGroup* controls) {
    return Steps()
        .store(zap->sheenEnable, controls->sheenEnable)
        .storeLevel(zap->sheenLeft->level, controls->sheenLevel)
        .storeLevel(zap->sheenRight->level, controls->sheenLevel)
        .call(chain3d::setLrhdSwitches, zap->bass, controls)
        .call(&LrhdObject::setLevel, zap->bass, controls->compressorLevel)
        .call(&LrhdObject::setMode, zap->bass, controls->mode)
        .call(&LrhdObject::setMix, zap->bass, controls->mix)
        .call(orv_zaphdx_setLrhdSpeakerSizes, zap, controls->audioSize, controls->analysisSize)
        .call([&] { orv_zaphdx_setLrhdBassClarity(zap, controls->clarity); });
}

}  // namespace

void orv_lmosnd3d_getControls(const LmoSnd3DChain* chain, LmoSnd3DControls* out) {
    chain3d::getControls(chain, out);
    std::copy(chain->mainTechInputGain.begin() + kMainTechZap, chain->mainTechInputGain.end(),
              out->gains.mainTech.begin() + kMainTechZap);

    const ZaphdxObject& zap = *chain->zaphdx;
    out->zaphdx = {.enhanceMode = zap.mode,
                   .crossover = zap.crossover,
                   .orv3dMode = zap.stereo3d->mode,
                   .orv3d = {zap.stereo3d->spaceLevel, zap.stereo3d->centerLevel},
                   .spannaCenterBoost = zap.widening->centerBoost,
                   .spannaSeparation = zap.widening->separation,
                   .apexEnable = zap.apexEnable,
                   .apexLevel = zap.apexRight->level};
}

DspStatus orv_lmosnd3d_setControls(LmoSnd3DChain* chain, const LmoSnd3DControls* controls) {
    return chain3d::setControls<Setters>(chain, controls);
}

DspStatus orv_lmosnd3d_setMainTech(LmoSnd3DChain* chain, std::int32_t tech) {
    return chain3d::setMainTech(chain, tech, kSurroundRoles);
}

DspStatus orv_lmosnd3d_setLrhdControls(LmoSnd3DChain* chain, const LrhdGroup* controls) {
    return Steps()
        .call(setZaphdxBass, chain->zaphdx, controls)
        .call(chain3d::setLrhdControls, chain, controls);
}

DspStatus orv_lmosnd3d_setZaphdxControls(LmoSnd3DChain* chain, const ZaphdxGroup* controls) {
    ZaphdxObject* zap = chain->zaphdx;
    return Steps()
        .storeWithin(zap->mode, controls->enhanceMode, kZaphdxNoWidening, kZaphdxSpanna)
        .call(&ZaphdxObject::setCrossover, zap, controls->crossover)
        .storeWithin(zap->stereo3d->mode, controls->orv3dMode, kOrv3dMono, kOrv3dStereo)
        .call(chain3d::setOrv3dWords, zap->stereo3d, &controls->orv3d)
        .storeWithin(zap->widening->centerBoost, controls->spannaCenterBoost, kSpannaMinCenterBoost, 1.0f)
        .call(orv_zaphdx_setSpannaSeparation, zap, controls->spannaSeparation)
        .store(zap->apexEnable, controls->apexEnable)
        .call(orv_zaphdx_setApexLevel, zap, controls->apexLevel);
}

DspStatus orv_lmosnd3d_setNv3dControls(LmoSnd3DChain* chain, const LmoSnd3DNv3dGroup* controls) {
    return Steps()
        .call(chain3d::setVirtualiserWords, chain, &controls->virtualiser)
        .call(chain3d::setSpaceWords, chain, &controls->space);
}

}  // namespace orv
