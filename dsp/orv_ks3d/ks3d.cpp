/*
 * Builds and runs the Kiva 3D chain by filling in what the shared `chain3d` templates leave open.
 * Creation makes the stages with a five-band graphic EQ and records the largest active EQ orders
 * in the chain. Each rate init later measures its filters against those limits before it hands
 * them on with the EQ tables of that rate. Processing goes straight to the shared chain.
 */
#include "orv_ks3d/ks3d.h"

#include "orv_chain3d/process.h"
#include "orv_chain3d/setup.h"
#include "orv_ks3d/ks3d_controls.h"

namespace orv {
namespace {

constexpr ChainCreateConfig kDefaultConfig{6, 8, 256};

// Orders equal to the limits fit: with the default limits of 8 and 256, an IIR order of 8 passes
// and 9 does not.
bool fits(const AeqFilterDesc& filters, const KS3DChain& chain) {
    return filters.iirOrder <= chain.aeqMaxIirOrder && filters.firOrder <= chain.aeqMaxFirOrder;
}

DspStatus init(KS3DChain* chain, const KS3DRateConfig* config, const chain3d::RateSetup& rate,
               const Geq5Tables& geqTables) {
    // Completed first, so the check below also covers the filters that `completeConfig` supplies
    // for a null `config`.
    const KS3DRateConfig filters = completeConfig(config, rate);
    // Both sides are checked before the chain is touched, so a right filter that is too long
    // leaves the left one unchanged too.
    if (!fits(filters.aeqLeft, *chain) || !fits(filters.aeqRight, *chain)) return kDspOutOfRange;
    return chain3d::init(chain, rate, filters, [&](Geq5Channel* geq) { geq->setTables(geqTables); });
}

}  // namespace

DspStatus orv_ks3d_create(KS3DChain** out, DspAllocator allocator, void* user,
                          const ChainCreateConfig* config) {
    const ChainCreateConfig limits = config ? *config : kDefaultConfig;
    const auto populate = [&](KS3DChain& chain, DspMemory& memory) {
        chain3d::createStages(chain, memory, limits, orv_geq_create5Band);
        // Kept because `config` is gone by the time a rate init has to check its filters.
        chain.aeqMaxIirOrder = limits.aeqMaxIirOrder;
        chain.aeqMaxFirOrder = limits.aeqMaxFirOrder;
    };
    return chain3d::create(out, allocator, user, orv_ks3d_setDefaults, populate);
}

void orv_ks3d_setDefaults(KS3DChain* chain) {
    chain3d::resetStageGains(chain);
    // The member initialisers of the record are the defaults, so a default is changed there and
    // not here.
    const KS3DControls defaults;
    orv_ks3d_setControls(chain, &defaults);
}

DspStatus orv_ks3d_init48k(KS3DChain* chain, const KS3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup48k, kGeq5Tables48k);
}

DspStatus orv_ks3d_init44k(KS3DChain* chain, const KS3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup44k, kGeq5Tables44k);
}

DspStatus orv_ks3d_init32k(KS3DChain* chain, const KS3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup32k, kGeq5Tables32k);
}

DspStatus orv_ks3d_process(KS3DChain* chain, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch) {
    return chain3d::process(chain, in, out, frames, scratch);
}

std::uint8_t orv_ks3d_getVersion(std::int32_t index) { return versionByte({1, 4, 9, 0}, index); }

// The empty last entry ends the list, which the header declares without a length. New libraries go
// ahead of it.
const LibVersionEntry orv_ks3d_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_lvlhd", orv_lvlhd_getVersion},
    {"orv_vcro", orv_vcro_getVersion},
    {"orv_nv3d", orv_nv3d_getVersion},
    {"orv_nvhp", orv_nvhp_getVersion},
    {"orv_geq", orv_geq_getVersion},
    {"orv_lrhd", orv_lrhd_getVersion},
    {"orv_aeq", orv_aeq_getVersion},
    {"orv_mvol", orv_mvol_getVersion},
    {"orv_hardlimiter", orv_hardlimiter_getVersion},
    {"orv_basstreble", orv_basstreble_getVersion},
    {"orv_ks3d", orv_ks3d_getVersion},
    {},
};

}  // namespace orv
