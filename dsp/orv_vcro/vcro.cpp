/*
 * Applies one detected gain per block to both channels, together with a high-passed copy of the
 * signal. A rate init has to come first when the effect is enabled: it resets the state and
 * installs the filters and smoothing weights. Processing copies the input to the output, scales
 * it, lets the detector derive a gain from the block, and then ramps to that gain in place. The
 * state carries the applied gain and the high-pass memory into the next block.
 */
#include "orv_vcro/vcro.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/version.h"
#include "orv_vcro/vcro_detector.h"

namespace orv {
namespace {

// The two weights add up to one, apart from rounding.
struct Smoothing {
    float coef, keep;
};

struct RateTuning {
    int lagCount;
    BiquadCoefs highPass, bandPass;
    Smoothing release, level, attack;
};

// The first three coefficients of both filters sum to zero at each rate, so neither passes a
// constant offset.
constexpr RateTuning k48k{.lagCount = 8,
                          .highPass = {1.0f, -1.0f, 0.0f, 1.450916f, -0.4989129f},
                          .bandPass = {0.355446f, 0.0f, -0.355446f, 1.260205f, -0.2891079f},
                          .release = {0.01f, 0.99f},
                          .level = {0.25f, 0.75f},
                          .attack = {0.15f, 0.85f}};
constexpr RateTuning k44k{.lagCount = 9,
                          .highPass = {1.0f, -1.0f, 0.0f, 1.443818f, -0.492592f},
                          .bandPass = {0.3793012f, 0.0f, -0.3793012f, 1.207849f, -0.2413977f},
                          .release = {0.01087963f, 0.9891204f},
                          .level = {0.2688403f, 0.7311597f},
                          .attack = {0.1621292f, 0.8378708f}};
// Each `keep` is the 48 kHz one raised to the power 48000 / rate, here 1.5: 0.99 becomes 0.98504.
// A weight applied once per sample thus decays equally fast in real time at all rates.
constexpr RateTuning k32k{.lagCount = 11,
                          .highPass = {1.056338f, -0.7922535f, -0.2640845f, 1.260656f, -0.3467698f},
                          .bandPass = {0.4852695f, 0.0f, -0.4852695f, 0.970539f, -0.02946095f},
                          .release = {0.01496257f, 0.9850374f},
                          .level = {0.3504809f, 0.649519f},
                          .attack = {0.2163387f, 0.7836613f}};

DspStatus init(VcroObject& enhancer, const RateTuning& tuning) {
    orv_vcro_reset(enhancer.state);
    enhancer.lagCount = tuning.lagCount;
    enhancer.highPass = &tuning.highPass;
    enhancer.bandPass = &tuning.bandPass;
    enhancer.releaseCoef = tuning.release.coef;
    enhancer.releaseKeep = tuning.release.keep;
    enhancer.levelCoef = tuning.level.coef;
    enhancer.levelKeep = tuning.level.keep;
    enhancer.attackCoef = tuning.attack.coef;
    enhancer.attackKeep = tuning.attack.keep;
    return kDspOk;
}

/// Ramps to the new gain, and mixes in the high-passed copy that sharpens consonants.
void enhance(VcroObject& enhancer, const StereoIo io, int frames, float newGain) {
    VcroState& state = *enhancer.state;
    BiquadLanes highPass(*enhancer.highPass, state.hpState[0], state.hpState[1]);
    const float clarity = enhancer.clarityLevel;
    float gain = state.appliedGain;
    // Needs at least one frame, which `orv_vcro_process` ensures. From 1 to 2 over 4 frames the
    // step is 0.25, and the frames get 1.25, 1.5, 1.75 and 2.
    const float step = (newGain - gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        gain += step;
        const Lanes lifted = loadFrame(io, i) * gain;
        // The high-pass hears the signal after the ramp, so both parts follow the gain. With a
        // clarity of 0, half the lifted signal remains.
        storeFrame(io, i, 0.5f * (lifted + highPass(lifted) * clarity));
    }
    highPass.save(state.hpState[0], state.hpState[1]);
    // Stores the target and not the summed steps, so that rounding does not build up over the
    // blocks.
    state.appliedGain = newGain;
}

}  // namespace

DspStatus orv_vcro_create(VcroObject** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    *out = memory.make<VcroObject>();
    auto* state = memory.make<VcroState>();
    // The state is linked only when both allocations worked. Callers have to go by the returned
    // status, as `*out` is written before that is known.
    if (!memory.failed()) (*out)->state = state;
    return memory.status();
}

void orv_vcro_reset(VcroState* state) { *state = {}; }

DspStatus orv_vcro_init48k(VcroObject* enhancer) { return init(*enhancer, k48k); }
DspStatus orv_vcro_init44k(VcroObject* enhancer) { return init(*enhancer, k44k); }
DspStatus orv_vcro_init32k(VcroObject* enhancer) { return init(*enhancer, k32k); }

DspStatus orv_vcro_process(VcroObject* enhancer, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch) {
    // Leaves the output untouched and keeps the division in `enhance` away from zero.
    if (frames < 1) return kDspOk;
    copyStereo(*in, *out, frames);
    if (!enhancer->enable) {
        applyGain(*out, frames, enhancer->bypassGain);
        return kDspOk;
    }
    if (!enhancer->hasRate()) return kDspUnsupported;
    applyGain(*out, frames, enhancer->inputGain);
    // The detector is an argument and so finishes before `enhance` changes the block. It sees the
    // signal with the input gain applied, and its gain is reached at the end of that same block.
    enhance(*enhancer, *out, frames, vcroDetectGain(*enhancer, *out, frames, scratchFloats(scratch)));
    applyGain(*out, frames, enhancer->outputGain);
    return kDspOk;
}

std::uint8_t orv_vcro_getVersion(std::int32_t index) { return versionByte({2, 0, 0, 0}, index); }

}  // namespace orv
