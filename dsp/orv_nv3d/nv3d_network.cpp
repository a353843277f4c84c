// The delay network. Each channel runs through a forward and a feedback tap of one delay. For a
// narrow input the two cancel and the channel is only delayed; for a wide one they form an all-pass
// that scatters its phase. The delays of the two channels differ with their balance.

#include <algorithm>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_nv3d/nv3d_adaptive.h"

namespace orv {
namespace {

int fadeAdvanced(int fadePosition, int frames) {
    return std::min(fadePosition + frames, kNv3dCrossfadeLength);
}

void orv_nv3d_accumulateEnergies(Nv3dEnergies& energies, const StereoIo& io, int frames) {
    Lanes sums{energies.sum, energies.difference, energies.right, energies.left};
    for (int i = 0; i < frames; ++i) {
        const float left = io.left[i];
        const float right = io.right[i];
        const Lanes signals{left + right, left - right, right, left};
        sums += signals * signals;
    }
    energies = {sums[0], sums[1], sums[2], sums[3]};
}

/// Both taps lie at least an analysis frame back and no chunk is longer, so a chunk is read whole.
void orv_nv3d_directStage(Nv3dChannel& channel, const Nv3dAdaptation& adaptation, float* samples, int frames,
                          float* areas) {
    float* const direct = areas;
    float* const delayed = areas + frames;
    Nv3dRing& ring = channel.input;
    orv_nv3d_crossfadeRead(ring, adaptation.crossfadePosition, delayed, frames);
    channel.fixedRead = orv_nv3d_ringRead(ring, channel.fixedRead, direct, frames);
    ring.write = orv_nv3d_ringWrite(ring, ring.write, samples, frames);

    const float directGain = adaptation.directGain;
    const float delayedGain = adaptation.delayedGain;
    for (int i = 0; i < frames; ++i) samples[i] = directGain * direct[i] + delayedGain * delayed[i];
}

/// In runs no longer than the delay, so that no read overtakes the write that it depends on. The old
/// delay has no such promise, so what it reads depends on the runs: while it fades, both channels
/// keep to the same `fadingRun`.
void orv_nv3d_feedbackStage(Nv3dRing& ring, const Nv3dAdaptation& adaptation, int fadingRun, float* samples,
                            int frames, float* echo) {
    const float feedbackGain = adaptation.feedbackGain;
    for (int at = 0; at < frames;) {
        const int fadePosition = fadeAdvanced(adaptation.crossfadePosition, at);
        const int count = std::min(frames - at, fadePosition < kNv3dCrossfadeLength ? fadingRun : ring.delay);
        float* const run = samples + at;
        orv_nv3d_crossfadeRead(ring, fadePosition, echo, count);
        for (int i = 0; i < count; ++i) run[i] -= feedbackGain * echo[i];
        ring.write = orv_nv3d_ringWrite(ring, ring.write, run, count);
        at += count;
    }
}

void shelveAndBalance(Nv3dObject& nv3d, const StereoIo io, int frames) {
    Nv3dWork& work = *nv3d.work;
    BiquadLanes shelf(nv3d.tuning->shelf, work.left.shelf, work.right.shelf);
    const Lanes gains{nv3d.adaptation.leftGain, nv3d.adaptation.rightGain};
    for (int i = 0; i < frames; ++i) storeFrame(io, i, shelf(loadFrame(io, i)) * gains);
    shelf.save(work.left.shelf, work.right.shelf);
}

void orv_nv3d_delayNetwork(Nv3dObject& nv3d, const StereoIo& io, int frames, float* areas) {
    Nv3dWork& work = *nv3d.work;
    Nv3dAdaptation& adaptation = nv3d.adaptation;
    const int fadingRun = std::min(work.left.feedback.delay, work.right.feedback.delay);
    orv_nv3d_directStage(work.left, adaptation, io.left, frames, areas);
    orv_nv3d_directStage(work.right, adaptation, io.right, frames, areas);
    orv_nv3d_feedbackStage(work.left.feedback, adaptation, fadingRun, io.left, frames, areas);
    orv_nv3d_feedbackStage(work.right.feedback, adaptation, fadingRun, io.right, frames, areas);
    adaptation.crossfadePosition = fadeAdvanced(adaptation.crossfadePosition, frames);
    shelveAndBalance(nv3d, io, frames);
}

}  // namespace

void orv_nv3d_reset(Nv3dObject& nv3d) {
    Nv3dWork& work = *nv3d.work;
    work = {};
    const int frameLength = nv3d.tuning->frameLength;
    for (Nv3dChannel* channel : {&work.left, &work.right}) {
        channel->fixedRead = channel->input.behindWrite(frameLength);
        channel->input.setDelay(nv3d.delay + frameLength);
        channel->feedback.setDelay(nv3d.delay);
        for (Nv3dRing* ring : {&channel->input, &channel->feedback}) ring->previous = ring->current;
    }
}

void orv_nv3d_frameLoop(Nv3dObject& nv3d, const StereoIo& io, int frames, float* areas) {
    Nv3dWork& work = *nv3d.work;
    const int frameLength = nv3d.tuning->frameLength;
    for (int at = 0; at < frames;) {
        const int chunk = std::min(frames - at, frameLength - work.framePosition);
        orv_nv3d_accumulateEnergies(work.energies, io.advanced(at), chunk);
        orv_nv3d_delayNetwork(nv3d, io.advanced(at), chunk, areas);
        at += chunk;
        work.framePosition += chunk;
        if (work.framePosition == frameLength) {
            orv_nv3d_analyseFrame(nv3d);
            work.framePosition = 0;
        }
    }
}

}  // namespace orv
