/*
 * Allocates biquad cascades of a fixed capacity, installs coefficients in them and runs them in
 * place on one channel or two. Creation sizes the state for the highest order and later sets must
 * fit within it, so changing filters requests no memory. A cascade without coefficients is
 * skipped, so blocks may run before a set is installed.
 */
#include "orv_common/cascade.h"

#include <algorithm>

#include "orv_common/filters.h"
#include "orv_common/kernels.h"

namespace orv {
namespace {

bool isRunning(const IirCascade& cascade) { return cascade.enable && cascade.coefs; }

}  // namespace

DspStatus orv_common_iirCascadeCreate(IirCascade** out, void* workspace, DspAllocator allocator, void* user,
                                      int maxOrder) {
    *out = nullptr;
    if (maxOrder < 1) return kDspOutOfRange;
    DspMemory memory(workspace, allocator, user);
    IirCascade* cascade = memory.makeWithTail(&IirCascade::state, sectionsForOrder(maxOrder));
    if (!cascade) return memory.status();
    cascade->maxOrder = maxOrder;
    *out = cascade;
    return kDspOk;
}

DspStatus orv_common_iirCascadeSetCoefs(IirCascade* cascade, int order, const float* coefs) {
    constexpr int kLowestOrder = -1;
    if (!inRange(order, kLowestOrder, cascade->maxOrder)) return kDspOutOfRange;
    const int sections = sectionsForOrder(order);
    // Growing from 2 sections to 4 clears states 2 and 3, while shrinking gives a negative count,
    // which fills nothing. The old section count is needed here, so it is replaced only
    // afterwards.
    std::fill_n(cascade->state + cascade->nSections, sections - cascade->nSections, BiquadState{});
    cascade->nSections = sections;
    cascade->coefs = coefs;
    return kDspOk;
}

void orv_common_iirCascadeRun(float* buffer, int frames, const float* coefs, BiquadState* state,
                              int nSections) {
    for (int k = 0; k < nSections; ++k) biquadRun(buffer, frames, cascadeSection(coefs, k), state[k]);
    applyGain(buffer, frames, cascadeGain(coefs, nSections));
}

void runIfEnabled(IirCascade& cascade, float* buffer, int frames) {
    if (isRunning(cascade)) {
        orv_common_iirCascadeRun(buffer, frames, cascade.coefs, cascade.state, cascade.nSections);
    }
}

void runIfEnabled(IirCascade& left, IirCascade& right, const StereoIo& io, int frames) {
    // The stereo kernel takes one section count for both channels, so unequal or half-enabled
    // pairs run one by one.
    if (isRunning(left) && isRunning(right) && left.nSections == right.nSections) {
        cascadeRunStereo(io, frames, {left.coefs, left.state}, {right.coefs, right.state}, left.nSections);
    } else {
        runIfEnabled(left, io.left, frames);
        runIfEnabled(right, io.right, frames);
    }
}

}  // namespace orv
