/*
 * Runs first-order, biquad, FIR and phase-shifting filters over whole blocks, carrying their
 * memory from one block to the next in state that the caller owns. The recursive filters work on a
 * local copy of that state and write it back once after the last frame. The level filters add a
 * gain behind such a run and need their coefficients set beforehand, since the pointer is followed
 * without a test.
 */
#include "orv_common/filters.h"

#include <algorithm>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

constexpr int kPhaseSections = kPhaseNetworkStates / 2;

// Each record reads b0, b1, a1. With b1 at 1 and b0 almost equal to -a1, a section shifts phase
// but leaves the level practically flat.
constexpr FirstOrderCoefs kLeftPhase[kPhaseSections] = {
    {-0.9718399f, 1.0f, 0.9718361f}, {-0.7854309f, 1.0f, 0.7854290f}, {0.5430984f, 1.0f, -0.5431004f}};
constexpr FirstOrderCoefs kRightPhase[kPhaseSections] = {
    {-0.9928856f, 1.0f, 0.9928837f}, {-0.9177856f, 1.0f, 0.9177818f}, {-0.4697266f, 1.0f, 0.4697247f}};

template <class Section, class State>
void runSection(Section section, State& state, float* buffer, int frames) {
    // An empty block leaves the state exactly as it was, without even the denormal guard.
    if (frames < 1) return;
    for (int i = 0; i < frames; ++i) buffer[i] = section(buffer[i]);
    section.save(state);
}

template <class Filter>
DspStatus createFilter(Filter** out, DspMemory memory) {
    *out = memory.make<Filter>();
    return memory.status();
}

}  // namespace

void orv_common_firstOrderRun(float* buffer, int frames, const FirstOrderCoefs* coefs, float* state) {
    runSection(FirstOrder(*coefs, *state), *state, buffer, frames);
}

void biquadRun(float* buffer, int frames, const BiquadCoefs& coefs, BiquadState& state) {
    runSection(Biquad(coefs, state), state, buffer, frames);
}

void orv_common_biquadRunDf1(float* buffer, int frames, const FirstOrderCoefs* coefs,
                             DirectFormState* state) {
    if (frames < 1) return;
    const auto [b0, b1, a1] = *coefs;
    auto [x1, y1] = *state;
    for (int i = 0; i < frames; ++i) {
        const float x = buffer[i];
        // On the right, x1 and y1 still belong to the previous frame, and a1 is added, not
        // subtracted. From silence with all three coefficients at 0.5, inputs 1 and 0 give 0.5 and
        // then 0.75.
        y1 = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        buffer[i] = y1;
    }
    *state = {x1, flushTiny(y1)};
}

void orv_common_firRun(const float* input, int frames, const float* taps, int tapCount, float* output,
                       float* history) {
    if (frames < 1 || tapCount < 1) return;
    const int remembered = tapCount - 1;

    // Tap by tap, so that neighbouring outputs share lanes while each still sums its taps in order.
    std::fill_n(output, frames, 0.0f);
    for (int k = 0; k < tapCount; ++k) {
        const float tap = taps[k];
        // A block shorter than the tap's delay takes all its inputs from the history.
        const int fromHistory = std::min(k, frames);
        // Output i needs the input k frames earlier, which for i below k precedes this block. With
        // 4 taps, k = 2 and i = 0, this reads history[1], the last input but one.
        for (int i = 0; i < fromHistory; ++i) output[i] += tap * history[remembered - k + i];
        for (int i = fromHistory; i < frames; ++i) output[i] += tap * input[i - k];
    }
    orv_common_scale(output, frames, taps[tapCount]);

    const int fresh = std::min(frames, remembered);
    // The history moves only now, because the taps above read the old one. With 3 remembered
    // inputs and a block of 2, history[2] moves to the front and the 2 new inputs follow it.
    orv_common_copy(history + fresh, history, remembered - fresh);
    orv_common_copy(input + frames - fresh, history + remembered - fresh, fresh);
}

void orv_common_phaseNetworkRun(const StereoIo* in, const StereoIo* out, float* state, int frames) {
    if (frames < 1) return;
    const StereoIo source = *in;
    const StereoIo target = *out;
    FirstOrderLanes sections[kPhaseSections];
    for (int k = 0; k < kPhaseSections; ++k) {
        // The left channel keeps its memory in states 0 to 2 and the right in 3 to 5, so save must
        // use the same split.
        sections[k].load(0, kLeftPhase[k], state[k]);
        sections[k].load(1, kRightPhase[k], state[kPhaseSections + k]);
    }
    for (int i = 0; i < frames; ++i) {
        storeFrame(target, i, sections[2](sections[1](sections[0](loadFrame(source, i)))));
    }
    for (int k = 0; k < kPhaseSections; ++k) sections[k].save(state[k], state[kPhaseSections + k]);
}

DspStatus orv_common_levelFilterCreate(LevelFilter** out, void* workspace, DspAllocator allocator,
                                       void* user) {
    return createFilter(out, {workspace, allocator, user});
}

void orv_common_levelFilterProcess(LevelFilter* filter, float* buffer, int frames) {
    orv_common_firstOrderRun(buffer, frames, filter->coefs, &filter->state);
    // The level acts behind the filter, so changing it between blocks does not disturb the
    // filter's state.
    orv_common_scale(buffer, frames, filter->gain());
}

DspStatus orv_common_biquadLevelCreate(BiquadLevelFilter** out, void* workspace, DspAllocator allocator,
                                       void* user) {
    return createFilter(out, {workspace, allocator, user});
}

void orv_common_biquadLevelProcess(BiquadLevelFilter* filter, float* buffer, int frames) {
    biquadRun(buffer, frames, *filter->coefs, filter->state);
    orv_common_scale(buffer, frames, filter->gain());
}

}  // namespace orv
