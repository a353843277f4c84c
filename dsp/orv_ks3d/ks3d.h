// The Kiva 3D speaker chain: the shared 3D chain with the virtual surround's stereo 3D path as its
// widening technology, a five-band graphic EQ, and the clamp to full scale behind the limiter.
#pragma once

#include "orv_chain3d/chain3d.h"
#include "orv_common/version.h"

namespace orv {

struct KS3DChain : Chain3d {
    static constexpr bool kClipsBeforeLimiter = false;

    std::int32_t aeqMaxIirOrder = 0, aeqMaxFirOrder = 0;
    Geq5Channel* geqLeft = nullptr;
    Geq5Channel* geqRight = nullptr;

    [[nodiscard]] auto enhancers() const { return std::array{nv3d->core->lrhd, nvhp->lrhd}; }
    float& zapInputGain() { return nv3d->inputGain; }
    DspStatus runZap(const StereoIo* io, int frames, void* scratch) {
        return orv_nv3d_process(nv3d, io, io, frames, scratch);
    }
};

using KS3DRateConfig = Chain3dRateConfig;

/// Without a `config` the high-pass may have order 6, and the active EQ order 8 with an FIR of order 256.
DspStatus orv_ks3d_create(KS3DChain** out, DspAllocator allocator, void* user,
                          const ChainCreateConfig* config);
void orv_ks3d_setDefaults(KS3DChain* chain);

// `config` may be null. A filter that is too long is refused with `kDspOutOfRange` and changes nothing.

DspStatus orv_ks3d_init48k(KS3DChain* chain, const KS3DRateConfig* config);
DspStatus orv_ks3d_init44k(KS3DChain* chain, const KS3DRateConfig* config);
DspStatus orv_ks3d_init32k(KS3DChain* chain, const KS3DRateConfig* config);

/// Takes the block lengths that the limiter takes.
DspStatus orv_ks3d_process(KS3DChain* chain, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch);

std::uint8_t orv_ks3d_getVersion(std::int32_t index);
extern const LibVersionEntry orv_ks3d_manifest[];

}  // namespace orv
