/*
 * Sets up the two-channel leveller and takes each block through it or past it. A new object holds
 * defaults but no K-weighting, so a rate init has to follow before a block is accepted. Processing
 * copies the input to the output and then works there in place. Enabled or not, the signal passes
 * through the same delay lines in the running state, which keeps the latency constant.
 */
#include "orv_lvlhd/lvlhd.h"

#include "orv_common/kernels.h"
#include "orv_lvlhd/lvlhd_state.h"

namespace orv {
namespace {

// Each of the two stages delays by one look-ahead, 20 + 20 = 40 frames, and bypassDelay() does the
// same.
static_assert(kLvlhdLatencyFrames == 2 * kLookAheadFrames);

/// Brings the noise that stands in for silence to peaks of 2.5e-6.
constexpr float kSilenceNoiseScale = 8.4f;

struct KWeighting {
    BiquadCoefs shelf, highPass;
};

// Ordered b0, b1, b2, a1, a2, with the feedback terms signed to be added. The shelf therefore
// passes DC at 0.0418 / (1 - 1.6907 + 0.7325), which is about 1.
constexpr KWeighting k48k{{1.5351249f, -2.6916962f, 1.1983929f, 1.6906593f, -0.7324808f},
                          {1.0f, -2.0f, 1.0f, 1.9900475f, -0.9900723f}};
constexpr KWeighting k44k{{1.5308412f, -2.6509800f, 1.1690791f, 1.6636552f, -0.7125954f},
                          {1.0f, -2.0f, 1.0f, 1.9891697f, -0.9891990f}};
constexpr KWeighting k32k{{1.5111779f, -2.4648895f, 1.0416332f, 1.5390451f, -0.6269668f},
                          {1.0f, -2.0f, 1.0f, 1.9850897f, -0.9851453f}};

// The object keeps pointers into the constant tables above, which outlive it. hasRate() tests the
// first of them.
DspStatus init(LvlhdObject* leveller, const KWeighting& weighting) {
    leveller->kWeighting1 = &weighting.shelf;
    leveller->kWeighting2 = &weighting.highPass;
    orv_lvlhd_resetState(leveller);
    return kDspOk;
}

/// Through the stages' own lines, so that switching on or off neither drops nor reorders a sample.
void bypassDelay(LvlhdChannel& channel, float* samples, int frames) {
    delayThrough(samples, frames, channel.history1.data(), kLookAheadFrames);
    delayThrough(samples, frames, channel.history2.data(), kLookAheadFrames);
}

void level(LvlhdObject& leveller, const StereoIo& io, int frames, float* work) {
    leveller.blockSize = frames;
    leveller.invBlockSize = 1.0f / static_cast<float>(frames);

    applyGain(io, frames, leveller.inputGain);
    // Measured after the input gain, so a gain of 0 counts as silence too. The noise peaks of
    // 2.5e-6 stay below the 7e-5 at which lvlhdAnalyse() sees a silent block, so the release
    // during pauses still works.
    const bool silent = isSilent(io, frames);
    if (silent) fillWithSilenceNoise(io, frames, kSilenceNoiseScale);
    lvlhdRunCore(leveller, io, frames, work);
    if (silent) fillStereo(io, frames, 0.0f);
    applyGain(io, frames, leveller.outputGain);
}

}  // namespace

DspStatus orv_lvlhd_create(LvlhdObject** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    auto* leveller = memory.make<LvlhdObject>();
    if (!leveller) return memory.status();
    leveller->state = memory.make<LvlhdState>();
    *out = leveller;
    // Keeps the state pointer that was just stored.
    orv_lvlhd_setDefaults(leveller);
    return memory.status();
}

// The new value is built in full before it is assigned, so the three pointers are read before they
// are overwritten. The peak histories keep the level they were seeded with until the next reset.
void orv_lvlhd_setDefaults(LvlhdObject* leveller) {
    *leveller = {
        .kWeighting1 = leveller->kWeighting1, .kWeighting2 = leveller->kWeighting2, .state = leveller->state};
}

void orv_lvlhd_resetState(LvlhdObject* leveller) {
    LvlhdState& state = *leveller->state;
    state = {};
    // Filled after the wholesale reset, which would wipe them. A later change of `targetLevel`
    // does not reseed them.
    state.left.peakHistory10.entries.fill(leveller->targetLevel);
    state.right.peakHistory10.entries.fill(leveller->targetLevel);
    state.peakHistory20.entries.fill(leveller->targetLevel);
    state.peakHistory50.entries.fill(leveller->targetLevel);
    state.slowPeakHistory.levels.fill(leveller->targetLevel);
}

DspStatus orv_lvlhd_init48k(LvlhdObject* leveller) { return init(leveller, k48k); }
DspStatus orv_lvlhd_init44k(LvlhdObject* leveller) { return init(leveller, k44k); }
DspStatus orv_lvlhd_init32k(LvlhdObject* leveller) { return init(leveller, k32k); }

DspStatus orv_lvlhd_process(LvlhdObject* leveller, const StereoIo* in, const StereoIo* out, int frames,
                            void* scratch) {
    // Tested first, so an empty block succeeds even before a rate init: 0 frames succeed, 39 are
    // refused, 40 are enough.
    if (frames < 1) return kDspOk;
    if (frames < kLvlhdLatencyFrames) return kDspOutOfRange;
    if (!leveller->hasRate()) return kDspUnsupported;

    copyStereo(*in, *out, frames);
    if (leveller->enable) {
        level(*leveller, *out, frames, scratchFloats(scratch));
    } else {
        bypassDelay(leveller->state->left, out->left, frames);
        bypassDelay(leveller->state->right, out->right, frames);
        scaleStereo(*out, frames, leveller->bypassGain);
    }
    return kDspOk;
}

std::uint8_t orv_lvlhd_getVersion(std::int32_t index) { return versionByte({2, 1, 0, 0}, index); }

// The header declares no length; the empty entry closes the list.
const LibVersionEntry orv_lvlhd_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_lvlhd", orv_lvlhd_getVersion},
    {},
};

}  // namespace orv
