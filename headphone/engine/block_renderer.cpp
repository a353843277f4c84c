// One block's way from the input channels to the ears.

#include <algorithm>

#include "engine/channel_mask.h"
#include "engine/core.h"
#include "engine/mixers.h"
#include "engine/routing.h"
#include "fnd/vector_ops.h"

namespace orv {
namespace {

using enum VynSpeaker;

constexpr std::uint32_t kFrames = kVynBlockFrames;

void applyGain(const VynCore& core, const VynInputs& inputs) {
    if (core.linearGain == 1.0f) return;
    for (float* block : std::span(inputs.blocks).first(inputs.count)) {
        vyn_vecScale(block, core.linearGain, kFrames);
    }
}

/// Replaces the inputs by three front channels. The spare block stands in for one that is missing.
void applySuperStereo(const VynCore& core, VynInputs& inputs, float* spare) {
    // One of L and R is enough to go on; without either there is no front to widen.
    if (core.settings.superStereoMode == kVynSuperStereoOff || (inputs.mask & maskOf(kL, kR)) == 0) return;

    auto& blocks = inputs.blocks;
    if (!holds(inputs.mask, kC)) {
        // Blocks come in mask order, so without C a stereo input starts with L and R. The braces
        // build a whole new array before the assignment, so both old pointers are read before they
        // are overwritten.
        blocks = {spare, blocks[0], blocks[1]};
    } else if (inputs.count < 3) {
        vyn_vecZero(spare, kFrames);
        blocks[2] = spare;
    }
    inputs.count = 3;
    // Later stages go by this mask, so a 5.1 input continues without its surrounds and LFE.
    inputs.mask = maskOf(kC, kL, kR);

    // The four factors are two pairs: entries 0 and 1 for the front mode, 2 and 3 for any other
    // mode that is on.
    const float* factors =
        &core.superStereoFactors[core.settings.superStereoMode == kVynSuperStereoFront ? 0 : 2];
    vyn_superStereo_process(blocks[0], blocks[1], blocks[2], factors[0], factors[1], kFrames);
}

/// Transforms one speaker's block once and sends it to both ears.
VynStatus vyn_conv_channelToPair(VynCore& core, const float* block, std::size_t pair,
                                 const VynScratch& scratch) {
    // `spectralMacPair` reads the partition tables directly as spectra, which taps in the other
    // storages are not.
    static_assert(VynCore::kStorage == VynFilterStorage::kSpectra);
    // Pair 3 owns filters 6 and 7, left before right, the same order as the rings they are matched
    // with.
    const auto filters = core.roomFilters().subspan(kVynEars * pair).first<kVynEars>();
    const VynStatus status = vyn_fft_realForward(core.blockFft, block, scratch.spectrum, scratch.work);
    return status == VYN_OK ? spectralMacPair(core.brirRings, scratch.spectrum, filters) : status;
}

VynStatus convolveRoom(VynCore& core, const VynInputs& inputs, float* const* ears,
                       const VynScratch& scratch) {
    const auto feeds = routeToSpeakers(inputs, core.roomChannelMask, core.roomPairs);
    if (!feeds) return VYN_ERR_BAD_ARGUMENT;

    VynStatus status = VYN_OK;
    for (std::size_t pair = 0; pair < core.roomPairs && status == VYN_OK; ++pair) {
        // A speaker without a feed adds nothing to the rings and saves its transform.
        if (const float* block = (*feeds)[pair]) status = vyn_conv_channelToPair(core, block, pair, scratch);
    }
    // Both rings are rendered even when no speaker had a feed, because they still hold the tails
    // of earlier blocks and must move on once per block.
    for (std::size_t ear = 0; ear < kVynEars && status == VYN_OK; ++ear) {
        status = vyn_conv_outputBlock(core.brirRings[ear], ears[ear], core.brirOverlaps[ear], core.blockFft,
                                      scratch.work);
    }
    return status;
}

// Filters one ear in place, in sub-blocks as long as the EQ's partition; with 128 samples, a block
// of 512 takes four rounds. Both ears can share the ring because its single slot is emptied at the
// end of each round. What rings on into the next round is kept in the ear's own overlap, so the
// overlaps must stay separate.
VynStatus equaliseEar(VynCore& core, std::size_t ear, float* block, const VynScratch& scratch) {
    const VynFft* fft = core.hpeqFft;
    VynConvRing* ring = core.hpeqRing;
    for (float* samples = block; samples < block + kFrames; samples += ring->half) {
        VynStatus status = vyn_fft_realForward(fft, samples, scratch.spectrum, scratch.work);
        if (status == VYN_OK) {
            status = vyn_conv_spectralMac(ring, scratch.spectrum, core.hpeqFilters[ear], fft, scratch.work);
        }
        if (status == VYN_OK) {
            status = vyn_conv_outputBlock(ring, samples, core.hpeqOverlaps[ear], fft, scratch.work);
        }
        if (status != VYN_OK) return status;
    }
    return VYN_OK;
}

VynStatus renderBinaural(VynCore& core, const VynInputs& inputs, float* const* ears,
                         const VynScratch& scratch) {
    // The copy replaces only the room. EQ and reverberation still follow, working in place on
    // whatever the ears hold by then.
    if (core.settings.bypassConv) {
        vyn_conv_bypassCopy(inputs.blocks.data(), ears, inputs.mask, kFrames);
    } else if (const VynStatus status = convolveRoom(core, inputs, ears, scratch)) {
        return status;
    }
    if (core.wantsHeadphoneEq()) {
        for (std::size_t ear = 0; ear < kVynEars; ++ear) {
            if (const VynStatus status = equaliseEar(core, ear, ears[ear], scratch)) return status;
        }
    }
    return core.settings.bypassReverb ? VYN_OK
                                      : vyn_reverb_process(core.reverb, ears, kFrames, scratch.samples);
}

// The inputs come by value because super stereo swaps their pointers, count and mask. The samples
// behind the pointers are still changed in place.
VynStatus render(VynCore& core, VynInputs inputs, float* const* ears, const VynScratch& scratch) {
    applyGain(core, inputs);
    applySuperStereo(core, inputs, scratch.samples);

    // While a new room is still being transformed, the listener hears the plain downmix.
    const bool roomReady = vyn_conv_isReady(&core);
    // Readiness was read before this step, so the block that transforms the last partition still
    // gets the downmix and the room starts with the next one. Loading also goes on while the
    // downmix mode is set.
    if (!roomReady) {
        if (const VynStatus status = vyn_conv_advanceDelayedLoad(&core, scratch.work)) return status;
    }
    if (core.settings.downmixMode || !roomReady) {
        vyn_downmix_process(inputs.blocks.data(), ears, kFrames, inputs.mask);
    } else if (const VynStatus status = renderBinaural(core, inputs, ears, scratch)) {
        return status;
    }
    // Comes last so that it sees the final signal of either path, downmix or binaural.
    if (core.settings.limiter) vyn_limiter_process(ears, kVynEars, kFrames, &core.limiter);
    return VYN_OK;
}

}  // namespace

VynStatus vyn_core_checkReady(const VynCore* core) {
    // The room's rate starts at 0, so a core without a room does not match a running rate and
    // needs `bypassConv` to pass. The downmix mode does not lift this demand.
    const bool roomFits = core->settings.bypassConv || core->roomSampleRate == core->sampleRate;
    const bool eqFits = !core->wantsHeadphoneEq() || core->hpeqSampleRate == core->sampleRate;
    return roomFits && eqFits ? VYN_OK : VYN_ERR_BAD_ARGUMENT;
}

VynStatus vyn_core_processBlock(VynCore* core, float* const* in, float* const* out, std::uint32_t inChannels,
                                std::uint32_t inMask, std::uint32_t frames, void* scratch) {
    // A core can be created with another block size, but it is refused here.
    if (!core || !in || !out || !scratch || frames != kFrames || frames != core->config.blockSize) {
        return VYN_ERR_BAD_ARGUMENT;
    }
    // The channel count is checked first, so the search for null pointers reads at most twelve
    // entries. The mask may name fewer channels than are passed, but not more: six inputs go with
    // a mask of five bits, not of eight.
    if (inChannels < kVynMinInputs || inChannels > kVynMaxInputs ||
        channelCount(inMask) > static_cast<int>(inChannels) || std::count(in, in + inChannels, nullptr) > 0) {
        return VYN_ERR_BAD_ARGUMENT;
    }
    // Checked before rendering starts, so a refusal leaves the inputs unscaled and the tails as
    // they were.
    if (const VynStatus status = vyn_core_checkReady(core)) return status;

    VynInputs inputs{{}, inChannels, inMask};
    std::copy_n(in, inChannels, inputs.blocks.begin());
    return render(*core, inputs, out, {core->config, scratch});
}

}  // namespace orv
