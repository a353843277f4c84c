#include "orv_ks3d/ks3d_controls.h"

#include "orv_orv3d/orv3d.h"

namespace orv {
namespace {

using chain3d::SurroundRole;

constexpr chain3d::SurroundRoles kSurroundRoles{
    std::nullopt,
    SurroundRole{.virtualises = true, .mode = kNv3dModeStereo3d, .apex = true},
    SurroundRole{.virtualises = true, .mode = kNv3dModeAmbiraHd, .apex = false},
    SurroundRole{.virtualises = true, .mode = kNv3dModeNv3d, .apex = false},
    std::nullopt,
    SurroundRole{.virtualises = false, .mode = kNv3dModeAmbiraHd, .apex = false},
};

struct Setters {
    static constexpr auto& setMainTech = orv_ks3d_setMainTech;
    static constexpr auto& setLrhdControls = orv_ks3d_setLrhdControls;
    static constexpr auto& setGeqControls = orv_ks3d_setGeqControls;
    static constexpr auto& setLimiterControls = orv_ks3d_setLimiterControls;
    static constexpr auto& setInputGains = orv_ks3d_setInputGains;

    static DspStatus setSpeakerTechControls(KS3DChain* chain, const KS3DControls* controls) {
        return orv_ks3d_setNv3dControls(chain, &controls->nv3d);
    }
};

}  // namespace

void orv_ks3d_getControls(const KS3DChain* chain, KS3DControls* out) {
    chain3d::getControls(chain, out);
    out->gains.mainTech = chain->mainTechInputGain;

    const Orv3dObject& stereo3d = *chain->nv3d->core->orv3d;
    out->nv3d.orv3d = {stereo3d.spaceLevel, stereo3d.centerLevel};
    out->limiter.lookAhead = chain->limiter->lookAhead;
    out->limiter.softClip = chain->limiter->softClip;
    out->limiter.clipLevel = chain->limiter->clipLevel;
}

DspStatus orv_ks3d_setControls(KS3DChain* chain, const KS3DControls* controls) {
    return chain3d::setControls<Setters>(chain, controls);
}

DspStatus orv_ks3d_setMainTech(KS3DChain* chain, std::int32_t tech) {
    return chain3d::setMainTech(chain, tech, kSurroundRoles);
}

DspStatus orv_ks3d_setNv3dControls(KS3DChain* chain, const KS3DNv3dGroup* controls) {
    return Steps()
        .call(chain3d::setVirtualiserWords, chain, &controls->virtualiser)
        .call(chain3d::setOrv3dWords, chain->nv3d->core->orv3d, &controls->orv3d)
        .call(chain3d::setSpaceWords, chain, &controls->space);
}

DspStatus orv_ks3d_setLimiterControls(KS3DChain* chain, const KS3DLimiterGroup* controls) {
    HardLimiterObject& limiter = *chain->limiter;
    return Steps()
        .call(chain3d::setLimiterWords, chain, controls)
        .storeWithin(limiter.lookAhead, controls->lookAhead, kLimiterMinLookAhead, kLimiterMaxLookAhead)
        .store(limiter.softClip, controls->softClip)
        .storeLevel(limiter.clipLevel, controls->clipLevel);
}

}  // namespace orv
