// The Lumo 3D speaker chain: the shared 3D chain with ZAP HDX as its widening technology, a ten-band
// graphic EQ, and the clamp to full scale ahead of the limiter.
#pragma once

#include "orv_chain3d/chain3d.h"
#include "orv_common/version.h"
#include "orv_zaphdx/zaphdx.h"

namespace orv {

struct LmoSnd3DChain : Chain3d {
    static constexpr bool kClipsBeforeLimiter = true;

    Geq10Channel* geqLeft = nullptr;
    Geq10Channel* geqRight = nullptr;
    ZaphdxObject* zaphdx = nullptr;

    [[nodiscard]] auto enhancers() const { return std::array{zaphdx->bass, nv3d->core->lrhd, nvhp->lrhd}; }
    float& zapInputGain() { return zaphdx->inputGain; }
    DspStatus runZap(const StereoIo* io, int frames, void* scratch);
};

struct LmoSnd3DRateConfig : Chain3dRateConfig {
    std::int32_t zaphdxValid = 0;
    ZaphdxRateData zaphdxData{};
};

/// Without a `config` the high-pass may have order 6 and the active EQ order 8, with no FIR.
DspStatus orv_lmosnd3d_create(LmoSnd3DChain** out, DspAllocator allocator, void* user,
                              const ChainCreateConfig* config);
void orv_lmosnd3d_setDefaults(LmoSnd3DChain* chain);

// `config` may be null. `kDspOutOfRange` for a filter order that the chain was not created for.

DspStatus orv_lmosnd3d_init48k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config);
DspStatus orv_lmosnd3d_init44k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config);
DspStatus orv_lmosnd3d_init32k(LmoSnd3DChain* chain, const LmoSnd3DRateConfig* config);

/// Takes the block lengths that the limiter takes, and with ZAP HDX only multiples of 64.
DspStatus orv_lmosnd3d_process(LmoSnd3DChain* chain, const StereoIo* in, const StereoIo* out, int frames,
                               void* scratch);

std::uint8_t orv_lmosnd3d_getVersion(std::int32_t index);
extern const LibVersionEntry orv_lmosnd3d_manifest[];

}  // namespace orv
