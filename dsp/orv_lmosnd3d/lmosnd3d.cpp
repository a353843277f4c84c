/*
 * Builds and runs the Lumo 3D chain, which adds a ZAP HDX object to the stages that `chain3d`
 * makes. Creation, rate init and defaults each deal with the shared stages first and with ZAP HDX
 * after them. During processing the shared chain calls back into `runZap`, which cuts the block
 * into the fixed pieces that ZAP HDX takes.
 */
#include "orv_lmosnd3d/lmosnd3d.h"

#include "orv_chain3d/process.h"
#include "orv_chain3d/setup.h"
#include "orv_lmosnd3d/lmosnd3d_controls.h"

namespace orv {
namespace {

constexpr ChainCreateConfig kDefaultConfig{6, 8, 0};
constexpr ZaphdxConfig kZaphdxConfig{6};

DspStatus init(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config, const chain3d::RateSetup& rate,
               DspStatus (*initGeq)(Geq10Channel*),
               DspStatus (*initZaphdx)(ZaphdxObject*, const ZaphdxRateData*)) {
    return Steps()
        .call([&] { return chain3d::init(chain, rate, completeConfig(config, rate), initGeq); })
        .call(initZaphdx, chain->zaphdx, config && config->zaphdxValid ? &config->zaphdxData : nullptr);
}

}  // namespace

DspStatus orv_lmosnd3d_create(LmoSnd3DChain** out, DspAllocator allocator, void* user,
                              const ChainCreateConfig* config) {
    const auto populate = [&](LmoSnd3DChain& chain, DspMemory& memory) {
        chain3d::createStages(chain, memory, config ? *config : kDefaultConfig, orv_geq_create10Band);
        // The defaults dereference this object, so it has to be made here, before they are
        // applied.
        chain.zaphdx = memory.create(orv_zaphdx_create, &kZaphdxConfig);
    };
    return chain3d::create(out, allocator, user, orv_lmosnd3d_setDefaults, populate);
}

void orv_lmosnd3d_setDefaults(LmoSnd3DChain* chain) {
    chain3d::resetStageGains(chain);

    // The chain's own high-pass does the work of ZAP HDX's output filters.
    ZaphdxObject& zap = *chain->zaphdx;
    // These come before the record is applied. `zapInputGain` hands out this same `inputGain`, so
    // setting it to 1 afterwards could undo an input gain from the record.
    zap.inputGain = zap.outputGain = zap.bypassGain = 1.0f;
    zap.outputFilterLeft->enable = zap.outputFilterRight->enable = 0;

    const LmoSnd3DControls defaults;
    orv_lmosnd3d_setControls(chain, &defaults);
}

DspStatus orv_lmosnd3d_init48k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup48k, orv_geq_init48k, orv_zaphdx_init48k);
}

DspStatus orv_lmosnd3d_init44k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup44k, orv_geq_init44k, orv_zaphdx_init44k);
}

DspStatus orv_lmosnd3d_init32k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config) {
    return init(chain, config, chain3d::kSetup32k, orv_geq_init32k, orv_zaphdx_init32k);
}

DspStatus LmoSnd3DChain::runZap(const StereoIo* io, int frames, void* scratch) {
    // Tested before the loop, so a bad length is refused with no piece processed: 128 frames run
    // as pieces at 0 and 64, while 96 would leave 32 over.
    if (frames % kZaphdxBlockFrames != 0) return kDspOutOfRange;
    for (int at = 0; at < frames; at += kZaphdxBlockFrames) {
        const StereoIo piece = io->advanced(at);
        // A failure ends the loop here, with the pieces before it already processed.
        if (const DspStatus status = orv_zaphdx_process(zaphdx, &piece, scratch)) return status;
    }
    return kDspOk;
}

DspStatus orv_lmosnd3d_process(LmoSnd3DChain* chain, const StereoIo* in, const StereoIo* out, int frames,
                               void* scratch) {
    // The multiple-of-64 test in `runZap` lets 0 and -64 through, and its loop would then do
    // nothing and report success.
    if (frames < 1) return kDspOutOfRange;
    return chain3d::process(chain, in, out, frames, scratch);
}

std::uint8_t orv_lmosnd3d_getVersion(std::int32_t index) { return versionByte({1, 1, 0, 0}, index); }

// Ends with an empty entry in place of a length, so additions go ahead of it.
const LibVersionEntry orv_lmosnd3d_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_lvlhd", orv_lvlhd_getVersion},
    {"orv_vcro", orv_vcro_getVersion},
    {"orv_nv3d", orv_nv3d_getVersion},
    {"orv_nvhp", orv_nvhp_getVersion},
    {"orv_geq", orv_geq_getVersion},
    {"orv_aeq", orv_aeq_getVersion},
    {"orv_mvol", orv_mvol_getVersion},
    {"orv_hardlimiter", orv_hardlimiter_getVersion},
    {"orv_basstreble", orv_basstreble_getVersion},
    {"orv_zaphdx", orv_zaphdx_getVersion},
    {"orv_lmosnd3d", orv_lmosnd3d_getVersion},
    {},
};

}  // namespace orv
