// The enhancer's signal path. All its recurrences share one loop, where they overlap; the mix follows.

#include "orv_common/kernels.h"
#include "orv_lrhd/lrhd.h"
#include "orv_lrhd/lrhd_filters.h"

namespace orv {
namespace {

/// One block's work in the scratch.
struct Buffers {
    // The scratch is cut into five runs of `frames` floats: two for the low band, two for the
    // resonance, one for the gain. With 256 frames the resonance starts at float 512 and the gain
    // at float 1024.
    Buffers(float* scratch, int frames)
        : lowBand{scratch, scratch + frames},
          resonance{scratch + 2 * frames, scratch + 3 * frames},
          gain(scratch + 4 * frames) {}

    StereoIo lowBand;  ///< The separate output takes its place.
    StereoIo resonance;
    float* gain;
};

/// Takes the low band out of the signal, and derives the resonance and its gain from it. Returns
/// the law as the block leaves it.
template <LrhdMode Mode, class Law>
Law runRecurrences(const LrhdObject& bass, Law law, const StereoIo io, const Buffers buffers, int frames) {
    // In mono both lanes do the same work on the left channel's state, and the right one rests.
    LrhdChannelState& left = bass.state->left;
    // The alias seeds the left and right lanes alike in mono, so the saves after the loop write
    // one value twice and their order does not matter.
    LrhdChannelState& right = Mode == kLrhdStereo ? bass.state->right : left;
    const LrhdResonatorSet& audioSet = bass.audioFilters->audio;
    const float* allPass = bass.audioFilters->clarityAllPass.data();
    const bool split = bass.splitAnalysis != 0;
    // A filter that is switched off is not stepped in the loop, so its state waits unchanged until
    // it is needed again.
    const bool clarified = bass.clarity > 0.0f;

    LrhdLowPass firstLowPass(audioSet.lowPass, left.lowPass[0], right.lowPass[0]);
    LrhdLowPass secondLowPass(audioSet.lowPass, left.lowPass[1], right.lowPass[1]);
    LrhdResonatorPair audio(audioSet, left.audio, right.audio);
    LrhdResonatorPair analysis(bass.analysisFilters->analysis, left.analysis, right.analysis);
    LrhdEnvelope envelope{splat(bass.attack), splat(bass.release),
                          channelLanes(left.envelope, right.envelope)};
    // Wet and dry add up to 1: a mix of 0 blends both equally, and 0.5 leaves the resonance dry.
    LrhdClarity clarity{{cascadeSection(allPass, 0), left.clarity, right.clarity},
                        cascadeGain(allPass, 1),
                        0.5f - bass.clarityMix,
                        0.5f + bass.clarityMix};

    for (int i = 0; i < frames; ++i) {
        const Lanes x = pick<0, 1, 0, 1>(loadFrame(io, i));
        // Both modes feed the filter at double scale, so equal channels sound the same in either.
        // With 0.3 on the left and 0.1 on the right, mono filters 0.4 in both lanes, while stereo
        // filters 0.6 and 0.2.
        const Lanes removed = firstLowPass(x + (Mode == kLrhdStereo ? x : pick<1, 0, 1, 0>(x)));
        const Lanes lowBand = secondLowPass(removed);
        const Lanes resonance = audio(lowBand);
        const Lanes level = envelope(split ? analysis(lowBand) : resonance);
        storeFrame(io, i, x - removed);
        storeFrame(buffers.lowBand, i, lowBand);
        storeFrame(buffers.resonance, i, clarified ? clarity(resonance) : resonance);
        // The louder channel sets one gain for both, which keeps the stereo balance: levels of 0.2
        // and 0.5 give the law 0.5.
        buffers.gain[i] = law(larger(level[0], level[1]));
    }

    // The filters worked on copies in their lanes. Without these saves the next block would start
    // from old state and click.
    firstLowPass.save(left.lowPass[0], right.lowPass[0]);
    secondLowPass.save(left.lowPass[1], right.lowPass[1]);
    audio.save(left.audio, right.audio);
    analysis.save(left.analysis, right.analysis);
    envelope.save(left.envelope, right.envelope);
    clarity.allPass.save(left.clarity, right.clarity);
    return law;
}

template <LrhdMode Mode>
void splitOffBass(const LrhdObject& bass, const StereoIo& io, const Buffers& buffers, int frames) {
    LrhdState& state = *bass.state;
    const LrhdGain gain{state.gain, bass.maxGain};
    if (bass.levelIndependent) {
        // This law has a level range to carry into the next block. The simple follower has none,
        // so its returned law is dropped.
        state.range =
            runRecurrences<Mode>(bass, LrhdLevelIndependentLaw{gain, state.range}, io, buffers, frames).range;
    } else {
        runRecurrences<Mode>(bass, LrhdSimpleFollower{gain, bass.detectScale}, io, buffers, frames);
    }
    // The law returns its gain on each frame, so the last entry is where the next block resumes.
    // This needs at least one frame, which the entry point ensures.
    state.gain = buffers.gain[frames - 1];
}

/// Half of the low band returns as it is, beside the compressed resonance.
template <class Sum>
float enhancement(float resonance, float gain, float lowBand, float mix) {
    // `Sum` sets the precision of the sum, which is rounded to float before the mix is applied. A
    // resonance of 0.4 at gain 0.5 with a low band of 0.2 gives 0.2 + 0.1 = 0.3, times the mix.
    return static_cast<float>(Sum(resonance) * Sum(gain) + Sum(0.5) * Sum(lowBand)) * mix;
}

void addEnhancement(float* channel, const float* resonance, const float* gain, const float* lowBand,
                    float mix, int frames) {
    for (int i = 0; i < frames; ++i) {
        channel[i] += enhancement<double>(resonance[i], gain[i], lowBand[i], mix);
    }
}

void keepEnhancement(const float* resonance, const float* gain, float* lowBand, float mix, int frames) {
    // Each sample of the low band is read before its result replaces it, so no further buffer is
    // needed.
    for (int i = 0; i < frames; ++i) lowBand[i] = enhancement<float>(resonance[i], gain[i], lowBand[i], mix);
}

void enhanceStereo(const LrhdObject& bass, const StereoIo& io, const Buffers& buffers, int frames) {
    const auto& [lowBand, resonance, gain] = buffers;
    splitOffBass<kLrhdStereo>(bass, io, buffers, frames);
    // A separate output stays at the start of the scratch for the caller, and the main signal goes
    // on without its bass.
    if (bass.separateOutput) {
        keepEnhancement(resonance.left, gain, lowBand.left, bass.mix, frames);
        keepEnhancement(resonance.right, gain, lowBand.right, bass.mix, frames);
    } else {
        addEnhancement(io.left, resonance.left, gain, lowBand.left, bass.mix, frames);
        addEnhancement(io.right, resonance.right, gain, lowBand.right, bass.mix, frames);
    }
}

void enhanceMono(const LrhdObject& bass, const StereoIo& io, const Buffers& buffers, int frames) {
    const auto& [lowBand, resonance, gain] = buffers;
    splitOffBass<kLrhdMono>(bass, io, buffers, frames);
    keepEnhancement(resonance.left, gain, lowBand.left, bass.mix, frames);
    // The single result goes to both channels, since the same low band was taken out of each.
    if (!bass.separateOutput) addStereo({lowBand.left, lowBand.left}, io, frames);
}

}  // namespace

void orv_lrhd_process(LrhdObject* bass, const StereoIo* io, int frames, void* scratch) {
    if (frames < 1) return;
    const Buffers buffers(scratchFloats(scratch), frames);
    if (!bass->enable || !bass->hasRate()) {
        // Whoever reads the separate output gets silence instead of leftovers in the scratch.
        // Enabled but without a rate, the main signal passes at its own level, as the bypass gain
        // belongs to the disabled state.
        fillStereo(buffers.lowBand, frames, 0.0f);
        if (!bass->enable) applyGain(*io, frames, bass->bypassGain);
        return;
    }
    // The input gain comes before the analysis, so it also shifts the level that the gain law
    // sees. The output gain comes after the mix and does not reach a separate output.
    applyGain(*io, frames, bass->inputGain);
    if (bass->stereo == kLrhdStereo) {
        enhanceStereo(*bass, *io, buffers, frames);
    } else {
        enhanceMono(*bass, *io, buffers, frames);
    }
    applyGain(*io, frames, bass->outputGain);
}

}  // namespace orv
