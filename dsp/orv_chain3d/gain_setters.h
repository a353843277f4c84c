// The setters that move the chain's gain structure. Whatever takes level out ahead of a stage ends by
// working out the output gain again, so that the loudness at the output stays where it was.
#pragma once

#include <algorithm>

#include "orv_chain3d/stage_setters.h"
#include "orv_common/steps.h"

namespace orv::chain3d {

inline constexpr float kMaxDetectScale = 8.0f;
inline constexpr float kMaxBassReference = 8.0f;

/// Goes to the master volume or the limiter, which keeps its last gain when the new one is no boost.
template <class Chain>
void updateOutputGain(Chain* chain) {
    float attenuation = chain->headroomGain;
    if (chain->geqLeft->enable) attenuation *= chain->geqInputGain;
    if (chain->aeqLeft->enable) attenuation *= chain->aeqInputGain;
    if (chain->tone->enable) attenuation *= chain->toneInputGain;
    chain->outputGain = std::min(chain->outputLevel / attenuation, kMaxOutputGain);

    float& booster = chain->mvolCoupled ? chain->mvol->inputGain : chain->limiter->boost;
    if (isBoost(chain->outputGain)) booster = chain->outputGain;
}

/// Leaves the output gain as it is.
template <class Chain>
DspStatus storeHeadroomGain(Chain* chain, float gain) {
    if (!isUnitLevel(gain)) return kDspOutOfRange;
    chain->headroomGain = gain;
    chain->compensation = gain > 0.0f ? std::min(1.0f / gain, kMaxDetectScale) : kMaxDetectScale;
    for (LrhdObject* enhancer : chain->enhancers()) enhancer->detectScale = chain->compensation;
    return kDspOk;
}

template <class Chain>
DspStatus setHeadroomGain(Chain* chain, float gain) {
    return Steps().call(storeHeadroomGain<Chain>, chain, gain).call(updateOutputGain<Chain>, chain);
}

/// Several technologies share the virtual surround, so only the running one's gain is in force.
template <class Chain>
void applyMainTechInputGain(Chain* chain) {
    if (!inRange(chain->mainTech, kMainTechZap, kMainTechBassOnly)) return;
    const float gain = chain->mainTechInputGain[chain->mainTech];
    switch (chain->mainTech) {
    case kMainTechZap: chain->zapInputGain() = gain; break;
    case kMainTechNvhp: chain->nvhp->inputGain = gain; break;
    default: chain->nv3d->inputGain = gain; break;
    }
}

inline void noteNewBandGain(Geq10Channel* channel) { orv_geq_updateGains10Band(channel); }
inline void noteNewBandGain(Geq5Channel* channel) { channel->dirty = 1; }

template <class Chain, int Bands>
DspStatus setGeqControls(Chain* chain, const GeqGroup<Bands>* controls) {
    for (auto* channel : {chain->geqLeft, chain->geqRight}) {
        channel->enable = controls->enable;
        for (int band = 0; band < Bands; ++band) {
            if (!inRange(controls->bandGain[band], kGeqMinGain, kGeqMaxGain)) return kDspOutOfRange;
            channel->userGain[band] = controls->bandGain[band];
            noteNewBandGain(channel);
        }
    }
    updateOutputGain(chain);
    return kDspOk;
}

template <class Chain>
DspStatus setAeqControls(Chain* chain, const AeqGroup* controls) {
    chain->aeqLeft->enable = chain->aeqRight->enable = controls->enable;
    return Steps()
        .storeLevel(chain->aeqLeft->bypassGain, controls->bypassGain)
        .storeLevel(chain->aeqRight->bypassGain, controls->bypassGain)
        .call(updateOutputGain<Chain>, chain);
}

template <class Chain>
void setMvolControls(Chain* chain, const MvolGroup* controls) {
    MvolObject& volume = *chain->mvol;
    volume.enable = chain->mvolCoupled = controls->enable;
    updateOutputGain(chain);
    if (inRange(controls->volumeStep, 0, volume.maxStep)) volume.volumeStep = controls->volumeStep;
    if (inRange(controls->balance, -volume.balanceCentre, volume.balanceCentre)) {
        volume.balance = volume.balanceCentre + controls->balance;
    }
    volume.mute = controls->mute;
}

template <class Chain>
DspStatus setToneControls(Chain* chain, const ToneGroup* controls) {
    chain->tone->enable = controls->enable;
    if (const DspStatus status = chain->tone->setBassStep(controls->bassDb)) return status;
    const DspStatus status = chain->tone->setTrebleStep(controls->trebleDb);
    updateOutputGain(chain);
    return status;
}

/// A reference of exactly 1 leaves the detectors with the headroom's compensation alone.
template <class Chain>
DspStatus setBassReference(Chain* chain, float reference) {
    if (!inRange(reference, 0.0f, kMaxBassReference)) return kDspOutOfRange;
    chain->bassReference = reference;
    if (reference == 1.0f) return kDspOk;
    const float scale = std::min(chain->compensation * reference, kMaxDetectScale);
    for (LrhdObject* enhancer : chain->enhancers()) enhancer->detectScale = scale;
    return kDspOk;
}

/// The gains of the technologies before `FirstTech` are passed over.
template <class Chain, MainTech FirstTech>
DspStatus setInputGains(Chain* chain, const InputGainGroup* gains) {
    Steps steps;
    for (int tech = FirstTech; tech < kMainTechCount; ++tech) {
        steps.storeLevel(chain->mainTechInputGain[tech], gains->mainTech[tech]);
        if (tech == chain->mainTech) steps.call(applyMainTechInputGain<Chain>, chain);
    }
    return steps.storeLevel(chain->geqInputGain, gains->geq)
        .store(chain->geqLeft->inputGain, gains->geq)
        .store(chain->geqRight->inputGain, gains->geq)
        .store(chain->toneInputGain, gains->tone)
        .store(chain->tone->inputGain, gains->tone)
        .storeLevel(chain->aeqInputGain, gains->aeq)
        .store(chain->aeqLeft->inputGain, gains->aeq)
        .store(chain->aeqRight->inputGain, gains->aeq)
        .call(setBassReference<Chain>, chain, gains->bassReference)
        .store(chain->outputLevel, gains->outputLevel)
        .call(updateOutputGain<Chain>, chain);
}

}  // namespace orv::chain3d
