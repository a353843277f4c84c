#include "orv_chain3d/controls.h"

namespace orv::chain3d {

DspStatus setLrhdControls(Chain3d* chain, const LrhdGroup* controls) {
    return Steps().call([&] { return applyRows(kBassWords, chain->nv3d->core, *controls); }).call([&] {
        return applyRows(kBassWords, chain->nvhp, *controls);
    });
}

void readLrhdControls(const Chain3d* chain, LrhdGroup* out) { readRows(kBassWords, chain->nv3d->core, *out); }

DspStatus setNvhpControls(Chain3d* chain, const NvhpGroup* controls) {
    return applyRows(kNvhpWords, chain->nvhp, *controls);
}

void readAeqControls(const Chain3d* chain, AeqGroup* out) { readRows(kAeqWords, chain->aeqLeft, *out); }

}  // namespace orv::chain3d
