/*
 * Forwards single control values to the stages of an existing chain, either by writing their
 * fields or through the stage's own setter; the stage pointers are followed untested, so creation
 * must have succeeded first.
 */
#include "orv_chain3d/stage_setters.h"

namespace orv::chain3d {

void setEnable(Chain3d* chain, std::int32_t enable) {
    chain->enable = enable;
    // The volume stage learns only on or off, while the chain keeps the word as given.
    chain->mvol->headroomMode = enable != 0;
}

void assignSurroundRole(Chain3d* chain, const SurroundRole& role) {
    chain->nv3d->setSurroundActive(role.virtualises);
    if (role.mode != SurroundRole::kKeepMode) orv_nv3d_setMode(chain->nv3d, role.mode);
    chain->nv3d->core->setApexEnable(role.apex);
}

DspStatus selectSpaceHpf(Nv3dObject* nv3d, std::int32_t preset) {
    return orv_nv3d_selectSpaceHpf(nv3d->core->spaceHpf, preset);
}

void setCustomSpaceHpf(Chain3d* chain, const SpaceHpfRecord* record) {
    chain->nv3d->core->spaceHpf->custom = *record;
}

void setHighPassEnable(Chain3d* chain, std::int32_t enable) {
    chain->hpfLeft->enable = enable;
    chain->hpfRight->enable = enable;
}

void setVolumeStep(MvolObject* volume, std::int32_t step) {
    if (inRange(step, 0, volume->maxStep)) volume->volumeStep = step;
}

void setBalance(MvolObject* volume, std::int32_t balance) {
    if (inRange(balance, -volume->balanceCentre, volume->balanceCentre)) {
        // Stored from 0 to twice the centre: with a centre of 10, a balance of -3 is kept as 7,
        // and balanceOf gives -3 back.
        volume->balance = volume->balanceCentre + balance;
    }
}

std::int32_t balanceOf(const MvolObject* volume) { return volume->balance - volume->balanceCentre; }

DspStatus setBassStep(Chain3d* chain, std::int32_t stepDb) { return chain->tone->setBassStep(stepDb); }

}  // namespace orv::chain3d
