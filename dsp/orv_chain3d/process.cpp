#include "orv_chain3d/process.h"

#include <utility>

namespace orv::chain3d {

DspStatus runBypass(Chain3d* chain, const StereoIo* io, int frames, void* scratch) {
    const std::int32_t levellerEnable = std::exchange(chain->lvlhd->enable, 0);
    const std::int32_t limiterEnable = std::exchange(chain->limiter->enable, 0);
    // Only a level changes hands, either way: a gain above 1 would take a bypassed chain past full scale.
    const float limiterBypassGain = chain->limiter->bypassGain;
    if (isUnitLevel(chain->bypassGain)) chain->limiter->bypassGain = chain->bypassGain;

    const DspStatus status = Steps()
                                 .call(orv_lvlhd_process, chain->lvlhd, io, io, frames, scratch)
                                 .call(orv_mvol_process, chain->mvol, io, frames)
                                 .call(orv_hardlimiter_process, chain->limiter, io, io, frames, scratch);

    // Also after a refused block, or one bad block would leave the chain without leveller and limiter,
    // and the limiter with the chain's bypass gain, once it is enabled again.
    chain->lvlhd->enable = levellerEnable;
    chain->limiter->enable = limiterEnable;
    if (isUnitLevel(limiterBypassGain)) chain->limiter->bypassGain = limiterBypassGain;
    return status;
}

void runVolume(Chain3d* chain, const StereoIo* io, int frames) {
    orv_mvol_process(chain->mvol, io, frames);
    if (chain->mvolCoupled && isBoost(chain->mvol->boost)) chain->limiter->boost = chain->mvol->boost;
}

}  // namespace orv::chain3d
