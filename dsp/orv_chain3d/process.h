// One block through a chain.
#pragma once

#include "orv_chain3d/chain3d.h"
#include "orv_common/kernels.h"
#include "orv_common/steps.h"

namespace orv::chain3d {

/// Keeps the master volume and both delays, so that switching the chain does not move the sound in time.
DspStatus runBypass(Chain3d* chain, const StereoIo* io, int frames, void* scratch);

/// Whatever gain the master volume had no room for goes to the limiter.
void runVolume(Chain3d* chain, const StereoIo* io, int frames);

template <class Chain>
DspStatus runMainTech(Chain* chain, const StereoIo* io, int frames, void* scratch) {
    switch (chain->mainTech) {
    case kMainTechNone: return kDspOk;
    case kMainTechZap: return chain->runZap(io, frames, scratch);
    case kMainTechAmbiraHd:
    case kMainTechNv3d:
    case kMainTechBassOnly: return orv_nv3d_process(chain->nv3d, io, io, frames, scratch);
    case kMainTechNvhp: return orv_nvhp_process(chain->nvhp, io, frames, scratch);
    default: return kDspUnsupported;
    }
}

template <class Chain>
DspStatus runEqualisers(Chain* chain, const StereoIo* io, int frames, void* scratch) {
    runIfEnabled(*chain->hpfLeft, *chain->hpfRight, *io, frames);
    return Steps()
        .call([&] { return geqProcessStereo(chain->geqLeft, chain->geqRight, io, frames, scratch); })
        .call(orv_basstreble_process, chain->tone, io, frames)
        .call(aeqProcessStereo, chain->aeqLeft, chain->aeqRight, io, frames, scratch);
}

template <class Chain>
DspStatus runLimiter(Chain* chain, const StereoIo* io, int frames, void* scratch) {
    if (Chain::kClipsBeforeLimiter) clipStereo(*io, frames);
    const DspStatus status = orv_hardlimiter_process(chain->limiter, io, io, frames, scratch);
    if (!Chain::kClipsBeforeLimiter) clipStereo(*io, frames);
    return status;
}

/// A stage that fails leaves the output as far as it got.
template <class Chain>
DspStatus process(Chain* chain, const StereoIo* in, const StereoIo* out, int frames, void* scratch) {
    copyStereo(*in, *out, frames);
    if (!chain->enable) return runBypass(chain, out, frames, scratch);
    return Steps()
        .call(orv_lvlhd_process, chain->lvlhd, out, out, frames, scratch)
        .call([&] { applyGain(*out, frames, chain->headroomGain); })
        .call(orv_vcro_process, chain->vcro, out, out, frames, scratch)
        .call(runMainTech<Chain>, chain, out, frames, scratch)
        .call(runEqualisers<Chain>, chain, out, frames, scratch)
        .call(runVolume, chain, out, frames)
        .call(runLimiter<Chain>, chain, out, frames, scratch);
}

}  // namespace orv::chain3d
