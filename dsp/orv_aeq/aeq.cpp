/*
 * Creates, loads and runs one EQ channel. Creation reserves memory for the largest orders, and
 * `orv_aeq_setFilters` then only points the channel at the caller's coefficients, unscrambling
 * them in place where needed. Single and paired processing both end in `finish`, which applies the
 * FIR and the closing gain. A disabled channel skips all filters and gets the bypass gain alone.
 */
#include "orv_aeq/aeq.h"

#include <algorithm>
#include <cmath>

#include "orv_common/filters.h"
#include "orv_common/kernels.h"
#include "orv_common/version.h"

namespace orv {
namespace {

/// Never written: only a scrambled block is.
CascadeCoefs<1> identityCascade = kIdentityCascade;

bool isScrambled(float blockGain) { return std::signbit(blockGain); }

void installFir(AeqChannel& channel, int order, float* coefs) {
    const int tapCount = order + 1;
    // The history holds `order` past samples. It stays valid for new taps of the same number, so
    // such a change goes on without a gap; another length starts from silence.
    if (tapCount != channel.firTapCount) std::fill_n(channel.firHistory, order, 0.0f);
    channel.firTapCount = tapCount;
    channel.firCoefs = coefs;
    // The gain sits behind the taps: order 3 has taps 0 to 3 and the gain at index 4. For order 0
    // the block is not read and may be null, as in `kIdentityAeqFilters`.
    if (order > 0 && isScrambled(coefs[tapCount])) orv_aeq_unscrambleFirCoefs(coefs, order, coefs);
}

DspStatus installIir(AeqChannel& channel, int order, float* coefs) {
    if (order < 1) return kDspOutOfRange;
    if (isScrambled(cascadeGain(coefs, sectionsForOrder(order)))) {
        orv_aeq_unscrambleIirCoefs(coefs, order, coefs);
    }
    return orv_common_iirCascadeSetCoefs(channel.cascade, order, coefs);
}

// Order 0 is stored as one tap, which counts as no FIR.
bool runsFir(const AeqChannel& channel) { return channel.enable && channel.firTapCount >= 2; }

/// Everything behind the cascade.
void finish(AeqChannel* channel, const float* in, float* out, int frames) {
    if (runsFir(*channel)) {
        orv_common_firRun(in, frames, channel->firCoefs, channel->firTapCount, out, channel->firHistory);
    } else {
        orv_common_copy(in, out, frames);
    }
    applyGain(out, frames, channel->enable ? channel->outputGain : channel->bypassGain);
}

/// Runs a step that has an input and an output on one buffer. Only the FIR needs the detour.
template <class Step>
void inPlace(Step step, AeqChannel* channel, float* buffer, int frames, void* scratch) {
    // The FIR cannot write over the input it is still reading, so its output goes to scratch and
    // is copied back.
    float* out = runsFir(*channel) ? scratchFloats(scratch) : buffer;
    step(channel, buffer, out, frames);
    orv_common_copy(out, buffer, frames);
}

}  // namespace

const AeqFilterDesc kIdentityAeqFilters{2, 0, identityCascade.data(), nullptr};

DspStatus orv_aeq_create(AeqChannel** out, void* workspace, DspAllocator allocator, void* user,
                         const AeqSizes* sizes) {
    *out = nullptr;
    if (sizes->maxFirOrder < 0) return kDspOutOfRange;
    DspMemory memory(workspace, allocator, user);
    auto* channel = memory.make<AeqChannel>();
    auto* history = memory.make<float>(sizes->maxFirOrder);
    IirCascade* cascade = memory.create(orv_common_iirCascadeCreate, sizes->maxIirOrder);
    // One check covers all three requests, so none of the pointers may be used before it.
    if (memory.failed()) return memory.status();

    channel->maxIirOrder = sizes->maxIirOrder;
    channel->maxFirOrder = sizes->maxFirOrder;
    channel->firHistory = history;
    channel->cascade = cascade;
    *out = channel;
    return kDspOk;
}

DspStatus orv_aeq_setFilters(AeqChannel* channel, const AeqFilterDesc* filters) {
    // Both upper limits are checked before anything is installed, so an order that is too large
    // leaves the old filters running.
    if (!inRange(filters->firOrder, 0, channel->maxFirOrder)) return kDspOutOfRange;
    if (filters->iirOrder > channel->maxIirOrder) return kDspOutOfRange;
    installFir(*channel, filters->firOrder, filters->firCoefs);
    return installIir(*channel, filters->iirOrder, filters->iirCoefs);
}

DspStatus orv_aeq_process(AeqChannel* channel, float* in, float* out, int frames) {
    // The input gain and the cascade work directly on `in`, which therefore does not survive the
    // call.
    if (channel->enable) {
        applyGain(in, frames, channel->inputGain);
        runIfEnabled(*channel->cascade, in, frames);
    }
    finish(channel, in, out, frames);
    return kDspOk;
}

DspStatus aeqProcessStereo(AeqChannel* left, AeqChannel* right, const StereoIo* io, int frames,
                           void* scratch) {
    // Two enabled channels can share one pass through the cascades. Otherwise each goes alone, and
    // `orv_aeq_process` decides between filters and bypass for it.
    if (left->enable && right->enable) {
        applyGain(io->left, frames, left->inputGain);
        applyGain(io->right, frames, right->inputGain);
        runIfEnabled(*left->cascade, *right->cascade, *io, frames);
        inPlace(finish, left, io->left, frames, scratch);
        // The channels finish one after the other, so the same scratch serves both.
        inPlace(finish, right, io->right, frames, scratch);
    } else {
        inPlace(orv_aeq_process, left, io->left, frames, scratch);
        inPlace(orv_aeq_process, right, io->right, frames, scratch);
    }
    return kDspOk;
}

std::uint8_t orv_aeq_getVersion(std::int32_t index) { return versionByte({2, 1, 0, 0}, index); }

}  // namespace orv
