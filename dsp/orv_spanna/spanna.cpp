/*
 * Widens blocks of 64 frames in place by filtering, for each channel, its difference from the
 * delayed other channel. A rate init has to come before enabled processing: it supplies the
 * response, the step weight, the high-pass coefficients and the FFT plan, and clears the state.
 * Each block then forms a 128-sample frame per channel from the stored and the new difference,
 * filters it in the frequency domain and mixes the result with the direct sound. The stored
 * differences and delays carry the signal from one block to the next.
 */
#include "orv_spanna/spanna.h"

#include <algorithm>
#include <array>

#include "orv_common/kernels.h"
#include "orv_spanna/spanna_response.h"

namespace orv {

struct SpannaState {
    // The capacity of the delay arrays. `setSeparation` clamps to it, which keeps the loops over
    // the delays in bounds.
    static constexpr int kMaxSteps = 10;

    struct Channel {
        std::array<float, kSpannaBlockFrames> overlap;  ///< The difference signal of the previous block.
        std::array<float, kMaxSteps> delay;             ///< The last samples of the other channel.
    };

    Channel left, right;
};

namespace {

constexpr int kFrames = kSpannaBlockFrames;
constexpr int kHighPassOrder = 2;

// The step weight is the sample rate over 32000, for example 48000 / 32000 = 1.5, so a separation
// gives about the same time at each rate.
struct RateTuning {
    int sampleRate;
    float stepWeight;
    CascadeCoefs<1> highPass;
};

constexpr RateTuning k48k{
    48000, 1.5f, {0.4095221f, -0.8190442f, 0.4095221f, 1.966681f, -0.9672274f, 2.401524f}};
constexpr RateTuning k44k{
    44100, 1.378125f, {0.409411f, -0.8188221f, 0.409411f, 1.963735f, -0.9643814f, 2.398639f}};
constexpr RateTuning k32k{
    32000, 1.0f, {0.4088993f, -0.8177986f, 0.4088993f, 1.950028f, -0.9512461f, 2.385229f}};

template <const RateTuning& Tuning>
DspStatus init(SpannaObject& spanna) {
    // Every rate has its own instance of this template and thus its own response, designed on the
    // first call and kept for the life of the program, so the pointer stays valid.
    static const SpannaResponse kResponse = spannaDesignResponse(Tuning.sampleRate);
    spanna.response = kResponse.data();
    spanna.stepWeight = Tuning.stepWeight;
    // Needs the new step weight. The default 0.272 gives int(3.948) = 3 steps, which is 3 samples
    // at 32 kHz and int(4.5) = 4 at 48 kHz.
    spanna.setSeparation(spanna.separation);
    for (IirCascade* highPass : {spanna.highPassLeft, spanna.highPassRight}) {
        orv_common_iirCascadeSetCoefs(highPass, kHighPassOrder, Tuning.highPass.data());
    }
    *spanna.state = {};

    constexpr FftPlanKey kKey{kSpannaFftLength, kFftKindReal};
    FftPlan* found = nullptr;
    return orv_fft_findPlan(&found, spanna.plan, &kKey);
}

/// The previous and the present block of a channel minus the delayed other one. `other` may lie in the
/// first half of `frame`.
void formFrame(SpannaState::Channel& state, const float* own, const float* other, int steps, float* frame) {
    float* difference = frame + kFrames;
    // The first samples need the other channel from before this block. With 4 steps, sample 0
    // meets `delay[0]`, which is sample 60 of the previous block, and sample 4 meets `other[0]`.
    for (int i = 0; i < steps; ++i) difference[i] = own[i] - state.delay[i];
    for (int i = steps; i < kFrames; ++i) difference[i] = own[i] - other[i - steps];
    // Must follow the loop that reads the old delays, and precede the copy into the first half of
    // `frame`, which may overwrite `other`.
    std::copy_n(other + kFrames - steps, steps, state.delay.begin());
    std::copy_n(state.overlap.begin(), kFrames, frame);
    std::copy_n(difference, kFrames, state.overlap.begin());
}

/// Leaves the filtered block in the second half of `frame`.
void filterFrame(const SpannaObject& spanna, float* frame) {
    const float* response = spanna.response;
    orv_fft_forward(spanna.plan, frame, frame);
    // Bins 0 and 64 are purely real and have no imaginary slot, so each takes a single product.
    frame[0] *= response[0];
    frame[kFrames] *= response[kFrames];
    // Bin k keeps its real part at k and its imaginary part at 128 - k; the loop ends with the
    // pair 63 and 65. The product holds for either sign of the imaginary parts, provided spectrum
    // and response share it.
    for (int re = 1, im = kSpannaFftLength - 1; re < im; ++re, --im) {
        const float real = frame[re] * response[re] - frame[im] * response[im];
        frame[im] = frame[re] * response[im] + frame[im] * response[re];
        frame[re] = real;
    }
    // The 65 taps reach back 64 samples, so the first half is spoilt by wrap-around and only the
    // second is usable.
    orv_fft_inverse(spanna.plan, frame, frame);
}

/// The response inverts, so the direct sound is inverted too.
void mixWithDirect(float* channel, const float* filtered, float centerBoost) {
    constexpr float kSideGain = 1.767767f;
    const float directGain = -0.85f * centerBoost;
    for (int i = 0; i < kFrames; ++i) channel[i] = directGain * channel[i] + kSideGain * filtered[i];
}

void widen(const SpannaObject& spanna, const StereoIo& io, float* frame) {
    scaleStereo(io, kFrames, spanna.inputGain);
    scaleStereo(io, kFrames, 0.5f);

    formFrame(spanna.state->left, io.left, io.right, spanna.separationSteps, frame);
    filterFrame(spanna, frame);
    float* directLeft = frame;
    // The right channel still needs the unprocessed left one, which the next line overwrites. The
    // spoilt half of the frame is free to hold it until `formFrame` has read it.
    std::copy_n(io.left, kFrames, directLeft);
    mixWithDirect(io.left, frame + kFrames, spanna.centerBoost);

    formFrame(spanna.state->right, io.right, directLeft, spanna.separationSteps, frame);
    filterFrame(spanna, frame);
    mixWithDirect(io.right, frame + kFrames, spanna.centerBoost);

    runIfEnabled(*spanna.highPassLeft, *spanna.highPassRight, io, kFrames);
    // Makes up for the halving at the start.
    scaleStereo(io, kFrames, 2.0f);
}

/// The delays keep following the input, so that widening resumes without stale samples.
void bypass(const SpannaObject& spanna, const StereoIo& io) {
    const StereoIo last = io.advanced(kFrames - spanna.separationSteps);
    for (int i = 0; i < spanna.separationSteps; ++i) {
        spanna.state->left.delay[i] = last.right[i] * spanna.inputGain;
        spanna.state->right.delay[i] = last.left[i] * spanna.inputGain;
    }
    // Comes last because it scales in place the samples that the delays are taken from.
    applyGain(io, kFrames, spanna.bypassGain);
}

}  // namespace

DspStatus SpannaObject::setSeparation(float value) {
    if (!isUnitLevel(value)) return kDspOutOfRange;
    // Gives 1 step for 0 and 10 for 1. At 48 kHz 10 steps would be 15 samples, and the clamp makes
    // that 10.
    const auto steps = static_cast<int>(9.0f * value + 1.5f);
    separation = value;
    separationSteps =
        std::min(static_cast<int>(static_cast<float>(steps) * stepWeight), SpannaState::kMaxSteps);
    return kDspOk;
}

DspStatus orv_spanna_create(SpannaObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* spanna = memory.make<SpannaObject>();
    // Checked at once, since the next lines write through the pointer. The later allocations share
    // one check, before the defaults touch the cascades.
    if (!spanna) return memory.status();
    spanna->state = memory.make<SpannaState>();
    spanna->highPassLeft = memory.create(orv_common_iirCascadeCreate, kHighPassOrder);
    spanna->highPassRight = memory.create(orv_common_iirCascadeCreate, kHighPassOrder);
    spanna->plan = memory.make<FftPlan>();
    if (memory.failed()) return memory.status();
    orv_spanna_setDefaults(spanna);
    *out = spanna;
    return kDspOk;
}

void orv_spanna_setDefaults(SpannaObject* spanna) {
    // Assigns the controls part only, so the pointers and the step weight survive.
    static_cast<SpannaControls&>(*spanna) = {};
    // The default step count fits a weight of 1, so it is derived again for the running rate.
    spanna->setSeparation(spanna->separation);
    spanna->highPassLeft->enable = spanna->highPassRight->enable = 0;
}

DspStatus orv_spanna_init48k(SpannaObject* spanna) { return init<k48k>(*spanna); }
DspStatus orv_spanna_init44k(SpannaObject* spanna) { return init<k44k>(*spanna); }
DspStatus orv_spanna_init32k(SpannaObject* spanna) { return init<k32k>(*spanna); }

DspStatus orv_spanna_process(SpannaObject* spanna, const StereoIo* io, void* scratch) {
    if (!spanna->enable) {
        bypass(*spanna, *io);
        return kDspOk;
    }
    if (!spanna->hasRate()) return kDspUnsupported;
    widen(*spanna, *io, scratchFloats(scratch));
    return kDspOk;
}

std::uint8_t orv_spanna_getVersion(std::int32_t index) { return versionByte({2, 0, 1, 0}, index); }

// The header declares this array without a size; the empty last entry marks its end.
const LibVersionEntry orv_spanna_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_fft", orv_fft_getVersion},
    {"orv_spanna", orv_spanna_getVersion},
    {},
};

}  // namespace orv
