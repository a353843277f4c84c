#include "orv_chain3d/gain_setters.h"

namespace orv::chain3d {

void setToneInputGain(Chain3d* chain, float gain) {
    chain->toneInputGain = gain;
    chain->tone->inputGain = gain;
}

DspStatus setAeqInputGain(Chain3d* chain, float gain) {
    return Steps()
        .storeLevel(chain->aeqInputGain, gain)
        .store(chain->aeqLeft->inputGain, gain)
        .store(chain->aeqRight->inputGain, gain);
}

}  // namespace orv::chain3d
