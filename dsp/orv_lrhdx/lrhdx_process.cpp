// A block's way through the chain, in either mode.

#include "orv_common/cascade.h"
#include "orv_common/kernels.h"
#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

void delayDry(LrhdxRunState& run, const StereoIo& io, int frames) {
    // Both channels' lines are used in either mode, since bypass and enhanceMid() each need the
    // delayed stereo input.
    delayThrough(io.left, frames, run.channels.front().dryDelay.data(), kLrhdxLatencyFrames);
    delayThrough(io.right, frames, run.channels.back().dryDelay.data(), kLrhdxLatencyFrames);
}

void enhance(LrhdxState& chain, const LrhdxBus& bus, float* work) {
    lrhdxShapeBass(chain, bus, work);
    lrhdxRunGainStages(chain, bus, work);
}

void enhanceMid(LrhdxState& chain, const StereoIo io, int frames, float* work) {
    LrhdxRunState& run = *chain.runState;
    float* mid = work;
    for (int i = 0; i < frames; ++i) mid[i] = 0.5f * io.left[i] + 0.5f * io.right[i];
    // The span of one channel makes the bus mono. The mid signal fills the first `frames` floats
    // of `work`, so the steps get what follows.
    enhance(chain, {{mid, mid}, frames, std::span(run.channels).first(1)}, work + frames);

    // Must come after the mix above, which needs the input before it is overwritten by its delayed
    // self.
    delayDry(run, io, frames);
    for (int i = 0; i < frames; ++i) {
        // Adding one change to both sides keeps their difference: delayed sides of 0.6 and 0.2
        // with an enhanced mid of 0.5 change by 0.1, to 0.7 and 0.3.
        const float change = mid[i] - 0.5f * (io.left[i] + io.right[i]);
        io.left[i] += change;
        io.right[i] += change;
    }
}

/// Protects the speaker from what lies below its range.
void runHighPass(const LrhdxState& chain, const StereoIo& io, int frames) {
    const auto& [first, biquad] = *chain.highpassSet;
    const bool odd = chain.highPassOrder % 2 != 0;
    const int sections = sectionsForOrder(chain.highPassOrder);

    CascadeCoefs<sectionsForOrder(kLrhdxMaxHighPassOrder)> coefs;
    for (int k = 0; k < sections; ++k) setCascadeSection(coefs.data(), k, biquad);
    // Replaces the biquad that the loop put in slot 0.
    if (odd) setCascadeSection(coefs.data(), 0, asBiquad(first));
    setCascadeGain(coefs.data(), sections, 1.0f);

    auto& [left, right] = chain.runState->channels;
    // State 0 is kept for the first-order section, so an even order starts at state 1.
    const int firstState = odd ? 0 : 1;
    cascadeRunStereo(io, frames, {coefs.data(), &left.highpass[firstState]},
                     {coefs.data(), &right.highpass[firstState]}, sections);
}

void runCore(LrhdxState& chain, const StereoIo& io, int frames, float* work) {
    // Comes first because the steps below read the gains, filters and set pointers that it
    // derives.
    lrhdxRetune(chain);
    if (chain.mode == kLrhdxStereo) {
        enhance(chain, {io, frames, chain.runState->channels}, work);
    } else {
        enhanceMid(chain, io, frames, work);
    }
    runHighPass(chain, io, frames);
}

}  // namespace

DspStatus orv_lrhdx_process(LrhdxState* chain, const StereoIo* io, int frames, void* scratch) {
    if (frames < 1) return kDspOutOfRange;
    if (!chain->hasRate()) return kDspUnsupported;
    // Tested before the speaker size, so bypass works whatever the size is.
    if (!chain->enable) {
        delayDry(*chain->runState, *io, frames);
        scaleStereo(*io, frames, chain->bypassGain);
        return kDspOk;
    }
    if (orv_lrhdx_getSpeakerSizeHz(chain) <= 0) return kDspUnsupported;

    const bool silent = isSilent(*io, frames);
    scaleStereo(*io, frames, chain->inputGain);
    // Added after the input gain, so that the gain does not scale the noise.
    if (silent) fillWithSilenceNoise(*io, frames, 1.0f);
    runCore(*chain, *io, frames, scratchFloats(scratch));
    if (silent) fillStereo(*io, frames, 0.0f);
    return kDspOk;
}

}  // namespace orv
