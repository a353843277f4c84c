// Creating a chain and setting it up for a sample rate.
#pragma once

#include "orv_chain3d/chain3d.h"
#include "orv_common/steps.h"

namespace orv::chain3d {

/// Asks for every shared stage whatever becomes of the others; `memory` keeps the first failure.
template <class Chain, class Geq>
void createStages(Chain& chain, DspMemory& memory, const ChainCreateConfig& config,
                  DspStatus (*createGeq)(Geq**, void*, DspAllocator, void*)) {
    const AeqSizes aeqSizes{config.aeqMaxIirOrder, config.aeqMaxFirOrder};
    chain.maxHpfOrder = config.maxHpfOrder;
    chain.lvlhd = memory.create(orv_lvlhd_create);
    chain.vcro = memory.create(orv_vcro_create);
    chain.nv3d = memory.create(orv_nv3d_create);
    chain.nvhp = memory.create(orv_nvhp_create);
    chain.geqLeft = memory.create(createGeq);
    chain.geqRight = memory.create(createGeq);
    chain.hpfLeft = memory.create(orv_common_iirCascadeCreate, config.maxHpfOrder);
    chain.hpfRight = memory.create(orv_common_iirCascadeCreate, config.maxHpfOrder);
    chain.aeqLeft = memory.create(orv_aeq_create, &aeqSizes);
    chain.aeqRight = memory.create(orv_aeq_create, &aeqSizes);
    chain.mvol = memory.create(orv_mvol_create);
    chain.limiter = memory.create(orv_hardlimiter_create);
    chain.tone = memory.create(orv_basstreble_create);
}

/// `populate(chain, memory)` creates the product's stages.
template <class Chain, class Populate>
DspStatus create(Chain** out, DspAllocator allocator, void* user, void (*setDefaults)(Chain*),
                 Populate populate) {
    *out = nullptr;
    DspMemory memory(nullptr, allocator, user);
    auto* chain = memory.make<Chain>();
    Chain contents;
    populate(contents, memory);
    if (memory.failed()) return memory.status();
    *chain = contents;
    setDefaults(chain);
    *out = chain;
    return kDspOk;
}

/// The stages' gains that no control reaches: the chain keeps its headroom in one place, not in each.
void resetStageGains(Chain3d* chain);

/// What the shared stages take for one sample rate.
struct RateSetup {
    DspStatus (*initLvlhd)(LvlhdObject*);
    DspStatus (*initVcro)(VcroObject*);
    DspStatus (*initNv3d)(Nv3dObject*);
    DspStatus (*initNvhp)(NvhpObject*);
    void (*initTone)(BassTrebleObject*);
    const BiquadCoefs* limiterLowPass;
    CascadeCoefs<3> builtInHighPass;
};

extern const RateSetup kSetup48k, kSetup44k, kSetup32k;

/// The owner's filters, if any, with the built-in ones in place of those that it does not give.
Chain3dRateConfig completeConfig(const Chain3dRateConfig* config, const RateSetup& rate);

DspStatus installHighPass(IirCascade* cascade, const Chain3dRateConfig& filters);

/// A high-pass that is too long is refused before anything changes.
template <class Chain, class InitGeq>
DspStatus init(Chain* chain, const RateSetup& rate, const Chain3dRateConfig& filters, InitGeq initGeq) {
    if (filters.hpfOrder > chain->maxHpfOrder) return kDspOutOfRange;
    const DspStatus status = Steps()
                                 .call(rate.initLvlhd, chain->lvlhd)
                                 .call(rate.initVcro, chain->vcro)
                                 .call(rate.initNv3d, chain->nv3d)
                                 .call(rate.initNvhp, chain->nvhp)
                                 .call(initGeq, chain->geqLeft)
                                 .call(initGeq, chain->geqRight)
                                 .call(installHighPass, chain->hpfLeft, filters)
                                 .call(installHighPass, chain->hpfRight, filters)
                                 .call(orv_aeq_setFilters, chain->aeqLeft, &filters.aeqLeft)
                                 .call(orv_aeq_setFilters, chain->aeqRight, &filters.aeqRight)
                                 .store(chain->limiter->lowPass, rate.limiterLowPass);

    // The new stream fades in.
    chain->mvol->boostActive = 1;
    chain->mvol->sounding = 0;
    rate.initTone(chain->tone);
    return status;
}

}  // namespace orv::chain3d
