// Reading and applying a whole controls record.
#pragma once

#include <optional>

#include "orv_chain3d/gain_setters.h"

namespace orv::chain3d {

/// What each main technology makes of the virtual surround; nothing for one that does not run it.
using SurroundRoles = std::array<std::optional<SurroundRole>, kMainTechCount>;

/// A negative technology is stored and selects nothing.
template <class Chain>
DspStatus setMainTech(Chain* chain, std::int32_t tech, const SurroundRoles& roles) {
    if (tech >= kMainTechCount) return kDspUnsupported;
    chain->mainTech = tech;
    if (tech < 0) return kDspOk;
    applyMainTechInputGain(chain);
    if (const std::optional<SurroundRole>& role = roles[tech]) assignSurroundRole(chain, *role);
    return kDspOk;
}

/// The filters that every bass enhancer plays as `kLrhdSizeCustom`.
template <class Chain>
DspStatus setLrhdCustomCoefs(Chain* chain, const LrhdCustomCoefs* coefs) {
    for (LrhdObject* enhancer : chain->enhancers()) enhancer->custom = *coefs;
    return kDspOk;
}

/// Applies group after group and stops at the first refusal, which leaves the later groups as they were.
/// `Product` names the setters in which the two chains differ.
template <class Product, class Chain, class Controls>
DspStatus setControls(Chain* chain, const Controls* controls) {
    return Steps()
        .call(setEnable, chain, controls->main.enable)
        .call(setHeadroomGain<Chain>, chain, controls->main.headroomGain)
        .storeLevel(chain->bypassGain, controls->main.bypassGain)
        .require(controls->main.mainTech >= 0, kDspUnsupported)
        .call(Product::setMainTech, chain, controls->main.mainTech)
        .call(Product::setLrhdControls, chain, &controls->lrhd)
        .call(setLvlhdControls, chain, &controls->lvlhd)
        .call(setVcroControls, chain, &controls->vcro)
        .call(Product::setSpeakerTechControls, chain, controls)
        .call(setNvhpControls, chain, &controls->nvhp)
        .call(Product::setGeqControls, chain, &controls->geq)
        .store(chain->hpfLeft->enable, controls->hpfEnable)
        .store(chain->hpfRight->enable, controls->hpfEnable)
        .call(setAeqControls<Chain>, chain, &controls->aeq)
        .call(setMvolControls<Chain>, chain, &controls->mvol)
        .call(Product::setLimiterControls, chain, &controls->limiter)
        .call(setToneControls<Chain>, chain, &controls->tone)
        .call(Product::setInputGains, chain, &controls->gains);
}

inline LrhdGroup readLrhdGroup(const Nv3dCore& core) {
    const LrhdObject& bass = *core.lrhd;
    return {bass.enable,           bass.mix,    bass.audioSize, bass.analysisSize, bass.splitAnalysis,
            bass.levelIndependent, bass.stereo, bass.level,     bass.clarity,      core.sheenLeft->enable,
            core.sheenLeft->level};
}

/// Fills the words that both records have, but for the input gains of the main technologies.
template <class Chain, class Controls>
void getControls(const Chain* chain, Controls* out) {
    const Nv3dCore& core = *chain->nv3d->core;
    const NvhpObject& nvhp = *chain->nvhp;
    const MvolObject& volume = *chain->mvol;

    out->main = {chain->enable, chain->headroomGain, chain->bypassGain, chain->mainTech};
    out->lvlhd = {chain->lvlhd->enable, chain->lvlhd->targetLevel, chain->lvlhd->levelIntensity};
    out->vcro = {chain->vcro->enable, chain->vcro->clarityLevel, chain->vcro->processLevel};
    out->nv3d.virtualiser = {core.voiceLift->enable, core.voiceLift->level, core.ambiraLevel};
    out->nv3d.space = {core.apexRight->level, core.spaceHpf->enable, core.spaceHpf->preset,
                       chain->nv3d->surroundBoost};
    out->nvhp = {nvhp.decoderEnable, nvhp.decoder->mode, nvhp.voiceLift->enable, nvhp.voiceLift->level};
    out->lrhd = readLrhdGroup(core);
    out->geq.enable = chain->geqRight->enable;
    out->geq.bandGain = chain->geqRight->userGain;
    out->hpfEnable = chain->hpfLeft->enable;
    out->aeq = {chain->aeqLeft->enable, chain->aeqLeft->bypassGain};
    out->mvol = {volume.enable, volume.volumeStep, volume.balance - volume.balanceCentre, volume.mute};
    out->limiter.enable = chain->limiter->enable;
    out->limiter.outputGain = chain->limiter->outputGain;
    out->tone = {chain->tone->enable, chain->tone->bassIndex, chain->tone->trebleIndex};
    out->gains = {out->gains.mainTech, chain->geqInputGain,  chain->toneInputGain,
                  chain->aeqInputGain, chain->bassReference, chain->outputLevel};
}

}  // namespace orv::chain3d
