#include "orv_chain3d/stage_setters.h"

#include "orv_common/steps.h"
#include "orv_orv3d/orv3d.h"

namespace orv::chain3d {
namespace {

constexpr float kMinTargetLevel = 0.001f;
constexpr float kMaxDialogLevel = 3.0f;
constexpr float kMaxLimiterOutputGain = 4.0f;

DspStatus setSurroundBass(Nv3dObject* nv3d, const LrhdGroup* controls) {
    nv3d->core->setSheenEnable(controls->sheenEnable);
    return Steps()
        .call(orv_nv3d_setSheenLevel, nv3d, controls->sheenLevel)
        .call(setLrhdSwitches, nv3d->core->lrhd, controls)
        .call(orv_nv3d_setLrhdLevel, nv3d, controls->compressorLevel)
        .call(orv_nv3d_setLrhdMode, nv3d, controls->mode)
        .call(orv_nv3d_setLrhdMix, nv3d, controls->mix)
        .call(orv_nv3d_setLrhdSpeakerSizes, nv3d, controls->audioSize, controls->analysisSize)
        .call(orv_nv3d_setLrhdBassClarity, nv3d, controls->clarity);
}

DspStatus setHeadphoneBass(NvhpObject* nvhp, const LrhdGroup* controls) {
    nvhp->setSheenEnable(controls->sheenEnable);
    return Steps()
        .call(orv_nvhp_setSheenLevel, nvhp, controls->sheenLevel)
        .call(setLrhdSwitches, nvhp->lrhd, controls)
        .call(orv_nvhp_setLrhdLevel, nvhp, controls->compressorLevel)
        .call(orv_nvhp_setLrhdMode, nvhp, controls->mode)
        .call(orv_nvhp_setLrhdMix, nvhp, controls->mix)
        .call(orv_nvhp_setLrhdSpeakerSizes, nvhp, controls->audioSize, controls->analysisSize)
        .call(orv_nvhp_setLrhdBassClarity, nvhp, controls->clarity);
}

}  // namespace

void setEnable(Chain3d* chain, std::int32_t enable) {
    chain->enable = enable;
    chain->mvol->headroomMode = enable != 0;
}

void assignSurroundRole(Chain3d* chain, const SurroundRole& role) {
    chain->nv3d->setSurroundActive(role.virtualises);
    if (role.mode != SurroundRole::kKeepMode) orv_nv3d_setMode(chain->nv3d, role.mode);
    chain->nv3d->core->setApexEnable(role.apex);
}

void setLrhdSwitches(LrhdObject* enhancer, const LrhdGroup* controls) {
    enhancer->enable = controls->enable != 0;
    enhancer->splitAnalysis = controls->splitAnalysis != 0;
    enhancer->levelIndependent = controls->levelIndependent != 0;
}

DspStatus setLrhdControls(Chain3d* chain, const LrhdGroup* controls) {
    return Steps().call(setSurroundBass, chain->nv3d, controls).call(setHeadphoneBass, chain->nvhp, controls);
}

DspStatus setLvlhdControls(Chain3d* chain, const LvlhdGroup* controls) {
    LvlhdObject& leveller = *chain->lvlhd;
    return Steps()
        .store(leveller.enable, controls->enable)
        .storeWithin(leveller.targetLevel, controls->targetLevel, kMinTargetLevel, 1.0f)
        .storeLevel(leveller.levelIntensity, controls->intensity);
}

DspStatus setVcroControls(Chain3d* chain, const VcroGroup* controls) {
    VcroObject& dialog = *chain->vcro;
    return Steps()
        .store(dialog.enable, controls->enable)
        .storeLevel(dialog.clarityLevel, controls->clarityLevel)
        .storeWithin(dialog.processLevel, controls->processLevel, 0.0f, kMaxDialogLevel);
}

DspStatus setVirtualiserWords(Chain3d* chain, const VirtualiserWords* controls) {
    Nv3dCore& core = *chain->nv3d->core;
    return Steps()
        .store(core.voiceLift->enable, controls->voiceLiftEnable)
        .storeLevel(core.voiceLift->level, controls->voiceLiftLevel)
        .storeLevel(core.ambiraLevel, controls->ambiraLevel);
}

DspStatus setSpaceWords(Chain3d* chain, const SpaceWords* controls) {
    SpaceHpfObject* hpf = chain->nv3d->core->spaceHpf;
    return Steps()
        .call(orv_nv3d_setApexLevel, chain->nv3d, controls->apexLevel)
        .store(hpf->enable, controls->hpfEnable != 0)
        .store(chain->nv3d->surroundBoost, controls->surroundBoost)
        .call(orv_nv3d_selectSpaceHpf, hpf, controls->hpfPreset);
}

DspStatus setOrv3dWords(Orv3dObject* stereo3d, const Orv3dWords* controls) {
    return Steps()
        .call(&Orv3dObject::setSpaceLevel, stereo3d, controls->spaceLevel)
        .storeLevel(stereo3d->centerLevel, controls->centerLevel);
}

DspStatus setNvhpControls(Chain3d* chain, const NvhpGroup* controls) {
    NvhpObject& nvhp = *chain->nvhp;
    return Steps()
        .store(nvhp.decoderEnable, controls->decoderEnable)
        .require(isNvDecoderMode(controls->decoderMode))
        .store(nvhp.decoder->mode, controls->decoderMode)
        .store(nvhp.voiceLift->enable, controls->voiceLiftEnable)
        .storeLevel(nvhp.voiceLift->level, controls->voiceLiftLevel);
}

DspStatus setLimiterWords(Chain3d* chain, const LimiterWords* controls) {
    return Steps()
        .store(chain->limiter->enable, controls->enable)
        .storeWithin(chain->limiter->outputGain, controls->outputGain, 0.0f, kMaxLimiterOutputGain);
}

void setCustomSpaceHpf(Chain3d* chain, const SpaceHpfRecord* record) {
    chain->nv3d->core->spaceHpf->custom = *record;
}

}  // namespace orv::chain3d
