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

/// Several technologies share the virtual surround, so only the running one's gain is in force. A gain
/// that is no level, which only a direct write can leave, keeps the stage at its last one.
template <class Chain>
void applyMainTechInputGain(Chain* chain) {
    if (!inRange(chain->mainTech, kMainTechZap, kMainTechBassOnly)) return;
    const float gain = chain->mainTechInputGain[chain->mainTech];
    if (!isUnitLevel(gain)) return;
    switch (chain->mainTech) {
    case kMainTechZap: chain->zapInputGain() = gain; break;
    case kMainTechNvhp: chain->nvhp->inputGain = gain; break;
    default: chain->nv3d->inputGain = gain; break;
    }
}

/// Once the input gain of `tech` has been stored.
template <class Chain>
void applyIfRunning(Chain* chain, int tech) {
    if (tech == chain->mainTech) applyMainTechInputGain(chain);
}

inline void noteNewBandGain(Geq10Channel* channel) { orv_geq_updateGains10Band(channel); }
inline void noteNewBandGain(Geq5Channel* channel) { channel->dirty = 1; }

template <class Chain>
DspStatus setGeqInputGain(Chain* chain, float gain) {
    return Steps()
        .storeLevel(chain->geqInputGain, gain)
        .store(chain->geqLeft->inputGain, gain)
        .store(chain->geqRight->inputGain, gain);
}

/// Not checked.
void setToneInputGain(Chain3d* chain, float gain);
DspStatus setAeqInputGain(Chain3d* chain, float gain);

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

/// The output gain then passes through the master volume while it is enabled.
template <class Chain>
void setMasterVolumeEnable(Chain* chain, std::int32_t enable) {
    chain->mvol->enable = chain->mvolCoupled = enable;
    updateOutputGain(chain);
}

/// The output gain follows the tone's enable even when the step is refused.
template <class Chain>
DspStatus setTrebleStep(Chain* chain, std::int32_t stepDb) {
    const DspStatus status = chain->tone->setTrebleStep(stepDb);
    updateOutputGain(chain);
    return status;
}

}  // namespace orv::chain3d
