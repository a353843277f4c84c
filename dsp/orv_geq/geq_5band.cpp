/*
 * Runs the five-band equaliser, choosing for each block between a plain gain and seven all-pass
 * stages. A change of defaults or tables only raises the dirty flag; the next processed block then
 * works out the gains and the choice. When the choice flips, that block is rendered both ways and
 * cross-faded. A pair shares one run of the stages only while both sides are shaped and remain so,
 * and otherwise each side is processed alone.
 */
#include <algorithm>

#include "orv_common/kernels.h"
#include "orv_common/steps.h"
#include "orv_geq/geq.h"
#include "orv_geq/geq_stages.h"

namespace orv {
namespace {

// Bands within half a decibel of the first are played as a plain gain. The bounds are 10^(-0.5/20) and
// 10^(0.5/20) to three places.
constexpr float kFlatLowestRatio = 0.944f;
constexpr float kFlatHighestRatio = 1.059f;

bool isRunning(const Geq5Channel& channel) { return channel.enable && channel.hasRate(); }

// Ask this before the gains are updated: the update stores the new choice and clears the flag,
// after which the answer is false.
bool isSwitching(const Geq5Channel& channel) {
    return channel.dirty && orv_geq_isFlat5Band(&channel) != channel.isFlat;
}

bool staysShaped(const Geq5Channel& channel) {
    return isRunning(channel) && !channel.isFlat && !isSwitching(channel);
}

// Callers have already refused fewer than one frame, so the division is sound. The reciprocal is
// kept because it is the step of the cross-fade.
void beginBlock(Geq5Channel& channel, float* buffer, int frames) {
    if (frames != channel.blockSize) {
        channel.blockSize = frames;
        channel.invBlockSize = 1.0f / static_cast<float>(frames);
    }
    applyGain(buffer, frames, channel.inputGain);
}

void runStages(Geq5Channel& left, Geq5Channel& right, const StereoIo& io, int frames) {
    // The band is tapped after the first section of the pair, unlike the ten-band form, so the
    // weights of the two forms are not interchangeable.
    runGeqStages(left, right, io, frames, [](const AllpassPair& split) { return split.first; });
}

void equalise(Geq5Channel& channel, float* buffer, int frames) {
    if (channel.isFlat) {
        // The stages are not run here. Their state stays as the last shaped block left it, and
        // they resume from there.
        applyGain(buffer, frames, channel.userGain[0]);
    } else {
        runStages(channel, channel, {buffer, buffer}, frames);
    }
}

void crossFade(const float* from, float* to, int frames, float step) {
    float fromWeight = 1.0f;
    float toWeight = 0.0f;
    // The weights add up to 1 throughout. Over 4 frames the new signal gets 0, 0.25, 0.5 and 0.75,
    // and reaches full weight with the first sample of the next block.
    for (int i = 0; i < frames; ++i) {
        to[i] = from[i] * fromWeight + to[i] * toWeight;
        fromWeight -= step;
        toWeight += step;
    }
}

}  // namespace

// The extern declarations in the header give these tables external linkage, which constexpr alone
// would not.
constexpr Geq5Tables kGeq5Tables48k{
    in1024ths({-1020, -1011, -985, -898, -684, -135, 424}),
    {1.234362f, -1.532463f, 1.543442f, -1.537953f, 1.473376f, -1.424296f, 1.243534f}};
constexpr Geq5Tables kGeq5Tables44k{
    in1024ths({-1020, -1010, -981, -888, -659, -75, 555}),
    {1.197655f, -1.47645f, 1.532016f, -1.541874f, 1.451114f, -1.313932f, 1.15147f}};
constexpr Geq5Tables kGeq5Tables32k{
    in1024ths({-1018, -1004, -965, -840, -547, 204, 274}),
    {1.220922f, -1.525321f, 1.55761f, -1.537581f, 1.458502f, -7.629933f, 7.455802f}};

DspStatus orv_geq_create5Band(Geq5Channel** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    auto* channel = memory.make<Geq5Channel>();
    auto* state = memory.make<GeqStageState>(kGeq5Stages);
    // The out pointer is written only after this check, so a failed create leaves it alone.
    if (memory.failed()) return memory.status();

    channel->state = state;
    orv_geq_setDefaults5Band(channel);
    channel->isFlat = orv_geq_isFlat5Band(channel);
    *out = channel;
    return kDspOk;
}

void orv_geq_setDefaults5Band(Geq5Channel* channel) {
    channel->enable = 1;
    channel->inputGain = 1.0f;
    channel->edgeMode = kGeqEdgesFollowOuterBands;
    channel->userGain.fill(1.0f);
    // The gains are left to the next block, so that a shaped channel fades to flat instead of
    // jumping.
    channel->dirty = 1;
}

void Geq5Channel::setTables(const Geq5Tables& tables) {
    allpass = tables.allpass.data();
    weights = tables.weights.data();
    bandCount = kGeq5Stages;
    // The band gains are weighted for the rate, so they are worked out again at once rather than at the
    // next gain change, which could be long after the rate has moved.
    dirty = 1;
}

std::int32_t orv_geq_isFlat5Band(const Geq5Channel* channel) {
    const auto& gains = channel->userGain;
    // A first gain of 2 allows about 1.888 to 2.118. The other bands are not compared with each
    // other, so two of them may lie nearly a decibel apart.
    return std::all_of(gains.begin() + 1, gains.end(), [&](float gain) {
        return inRange(gain, kFlatLowestRatio * gains[0], kFlatHighestRatio * gains[0]);
    });
}

void orv_geq_updateGains5Band(Geq5Channel* channel) {
    if (!channel->dirty) return;
    for (int k = 0; k < channel->bandCount; ++k) {
        // Seven stages share five gains: stages 0 and 1 both take band 0, stage 3 takes band 2,
        // and stages 5 and 6 both take band 4.
        channel->effGain[k] = channel->weights[k] * channel->userGain[std::clamp(k - 1, 0, kGeq5Bands - 1)];
    }
    channel->isFlat = orv_geq_isFlat5Band(channel);
    channel->dirty = 0;
}

DspStatus orv_geq_process5Band(Geq5Channel* channel, float* buffer, int frames, void* scratch) {
    if (frames < 1) return kDspOutOfRange;
    if (!channel->enable) return kDspOk;
    if (!channel->hasRate()) return kDspUnsupported;
    beginBlock(*channel, buffer, frames);

    // The stages turn the phase and a plain gain does not, so a hard switch between them would click.
    const bool fades = isSwitching(*channel);
    // Only a fading block uses the scratch, one float for each frame.
    float* outgoing = scratchFloats(scratch);
    if (fades) {
        orv_common_copy(buffer, outgoing, frames);
        // This must precede the update, while the old choice and effective gains still stand. As
        // the choice then flips, just one of the two renderings runs the stages, and their state
        // advances once per block.
        equalise(*channel, outgoing, frames);
    }
    orv_geq_updateGains5Band(channel);
    equalise(*channel, buffer, frames);
    if (fades) crossFade(outgoing, buffer, frames, channel->invBlockSize);
    return kDspOk;
}

DspStatus geqProcessStereo(Geq5Channel* left, Geq5Channel* right, const StereoIo* io, int frames,
                           void* scratch) {
    if (frames < 1) return kDspOutOfRange;
    if (staysShaped(*left) && staysShaped(*right)) {
        beginBlock(*left, io->left, frames);
        beginBlock(*right, io->right, frames);
        // Neither update can turn its side flat, since staysShaped has ruled that out, so the
        // stages may run without a further test or a fade.
        orv_geq_updateGains5Band(left);
        orv_geq_updateGains5Band(right);
        runStages(*left, *right, *io, frames);
        return kDspOk;
    }
    return Steps()
        .call(orv_geq_process5Band, left, io->left, frames, scratch)
        .call(orv_geq_process5Band, right, io->right, frames, scratch);
}

}  // namespace orv
