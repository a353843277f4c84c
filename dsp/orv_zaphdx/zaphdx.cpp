/*
 * Runs the whole effect on one 64-frame block, in place. `orv_zaphdx_create` allocates the parts
 * and gives them defaults, and processing is refused until a rate init has installed coefficients.
 * Each block is scaled, its bass is split off and enhanced, the remainder is widened and given
 * treble, and then the bass is added back ahead of the output filter. The enhanced bass sits at
 * the start of the scratch from the split to the sum, so the stages between may write only behind
 * it.
 */
#include "orv_zaphdx/zaphdx.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/treble_lift.h"

namespace orv {
namespace {

constexpr int kFrames = kZaphdxBlockFrames;

/// The start of the scratch holds the bass while it waits; the rest is lent to each stage.
constexpr int kBassFloats = 2 * kFrames;
// With 512 floats of scratch and 128 of them holding bass, 384 are left, so the enhancer may ask
// for at most 6 floats per frame.
static_assert(kZaphdxScratchFloats >= kBassFloats + kLrhdScratchFloatsPerFrame * kFrames);

void setBassDefaults(LrhdObject& bass) {
    orv_lrhd_setDefaults(&bass);
    bass.inputGain = bass.bypassGain = 1.0f;
    bass.splitAnalysis = 1;
    bass.detectScale = 2.0f;
    bass.mix = 0.4f;
    bass.setSizes(kLrhdSize150Hz, kLrhdSize120Hz);
}

/// Takes the bass out of the signal and returns it, enhanced.
StereoIo splitOffBass(const ZaphdxObject& zap, const StereoIo& io, float* scratch) {
    // This path relies on the enhancer's `separateOutput` being set, which `setCrossover` takes
    // care of; writing `crossover` directly leaves the two out of step.
    if (!zap.crossover) {
        orv_lrhd_process(zap.bass, &io, kFrames, scratch);
        // A mono enhancer's one enhancement goes to both channels. The area beside it then holds the
        // raw resonance, before gain and mix, which is not for listening.
        return zap.bass->separateBass(scratch, kFrames);
    }
    // The low band has to be copied before either filter runs, because the high-pass below
    // overwrites `io` in place and both bands need the full signal.
    const StereoIo lowBand{scratch, scratch + kFrames};
    copyStereo(io, lowBand, kFrames);
    runIfEnabled(*zap.xoverLowLeft, *zap.xoverLowRight, lowBand, kFrames);
    runIfEnabled(*zap.xoverHighLeft, *zap.xoverHighRight, io, kFrames);
    // The enhancer works in place on the start of the scratch, so its own working area begins
    // behind those 128 floats.
    orv_lrhd_process(zap.bass, &lowBand, kFrames, scratch + kBassFloats);
    return lowBand;
}

// With `kZaphdxNoWidening`, or a value outside the enum, neither call runs and the signal passes
// unchanged.
void widen(const ZaphdxObject& zap, const StereoIo& io, float* scratch) {
    if (zap.mode == kZaphdxOrv3d) orv_orv3d_process(zap.stereo3d, &io, &io, kFrames, scratch);
    if (zap.mode == kZaphdxSpanna) orv_spanna_process(zap.widening, &io, scratch);
}

/// Apex lifts everything above the lower middle, Sheen the top. A path that is off keeps its state.
void addTreble(const ZaphdxObject& zap, const StereoIo io) {
    const bool withApex = zap.apexEnable != 0;
    const bool withSheen = zap.sheenEnable != 0;
    // Left and right share one vector, so a single pass over the block filters both channels, each
    // with its own gain.
    const Lanes apexGain{zap.apexLeft->gain(), zap.apexRight->gain()};
    const Lanes sheenGain{zap.sheenLeft->gain(), zap.sheenRight->gain()};
    auto apex = pairedSections<FirstOrderLanes>(*zap.apexLeft, *zap.apexRight);
    auto sheen = pairedSections<BiquadLanes>(*zap.sheenLeft, *zap.sheenRight);
    for (int i = 0; i < kFrames; ++i) {
        // Both filters listen to the same untreated frame and their outputs are added to it. Run
        // one after the other, Sheen would also lift what Apex had added.
        const Lanes x = loadFrame(io, i);
        const Lanes presence = withApex ? apex(x) * apexGain : Lanes{};
        const Lanes top = withSheen ? sheen(x) * sheenGain : Lanes{};
        storeFrame(io, i, x + (presence + top));
    }
    // A path that was off has not run its section, so this writes back the state that was loaded.
    apex.save(zap.apexLeft->state, zap.apexRight->state);
    sheen.save(zap.sheenLeft->state, zap.sheenRight->state);
}

}  // namespace

DspStatus orv_zaphdx_create(ZaphdxObject** out, void* workspace, DspAllocator allocator, void* user,
                            const ZaphdxConfig* config) {
    *out = nullptr;
    // A null `config` gives an order of 6. The order fixes how large the output cascades are made,
    // so it is checked before anything is allocated.
    const int outputMaxOrder = (config ? *config : ZaphdxConfig{}).outputMaxOrder;
    if (outputMaxOrder < 1) return kDspOutOfRange;

    DspMemory memory(workspace, allocator, user);
    auto* zap = memory.make<ZaphdxObject>();
    if (!zap) return memory.status();
    zap->xoverLowLeft = memory.create(orv_common_iirCascadeCreate, kZaphdxCrossoverOrder);
    zap->xoverLowRight = memory.create(orv_common_iirCascadeCreate, kZaphdxCrossoverOrder);
    zap->xoverHighLeft = memory.create(orv_common_iirCascadeCreate, kZaphdxCrossoverOrder);
    zap->xoverHighRight = memory.create(orv_common_iirCascadeCreate, kZaphdxCrossoverOrder);
    zap->bass = memory.create(orv_lrhd_create);
    zap->outputFilterLeft = memory.create(orv_common_iirCascadeCreate, outputMaxOrder);
    zap->outputFilterRight = memory.create(orv_common_iirCascadeCreate, outputMaxOrder);
    zap->stereo3d = memory.create(orv_orv3d_create);
    zap->apexLeft = memory.create(orv_common_levelFilterCreate);
    zap->apexRight = memory.create(orv_common_levelFilterCreate);
    zap->sheenLeft = memory.create(orv_common_biquadLevelCreate);
    zap->sheenRight = memory.create(orv_common_biquadLevelCreate);
    zap->widening = memory.create(orv_spanna_create);
    // One check covers all the parts above. It has to precede the defaults, which write through
    // every one of these pointers, and `*out` stays null on failure.
    if (memory.failed()) return memory.status();

    orv_zaphdx_setDefaults(zap);
    *out = zap;
    return kDspOk;
}

void orv_zaphdx_setDefaults(ZaphdxObject* zap) {
    // Only the controls are assigned, through the base class, so the pointers to the parts
    // survive. Apex's coefficients are not touched either, so an object that had a rate still has
    // one.
    static_cast<ZaphdxControls&>(*zap) = {};
    for (IirCascade* cascade : {zap->xoverLowLeft, zap->xoverLowRight, zap->xoverHighLeft,
                                zap->xoverHighRight, zap->outputFilterLeft, zap->outputFilterRight}) {
        cascade->enable = 1;
    }
    setBassDefaults(*zap->bass);
    static_cast<Orv3dControls&>(*zap->stereo3d) = {};
    orv_spanna_setDefaults(zap->widening);
    zap->widening->inputGain = 1.0f;
    zap->apexLeft->level = zap->apexRight->level = 0.3f;
    zap->sheenLeft->level = zap->sheenRight->level = 0.1f;
}

DspStatus orv_zaphdx_process(ZaphdxObject* zap, const StereoIo* io, void* scratch) {
    // Bypass comes before the rate check and therefore works on an object without a rate. No
    // filter runs meanwhile, so each resumes later from the state it had.
    if (!zap->enable) {
        applyGain(*io, kFrames, zap->bypassGain);
        return kDspOk;
    }
    if (!zap->hasRate()) return kDspUnsupported;
    float* work = scratchFloats(scratch);
    applyGain(*io, kFrames, zap->inputGain);
    const StereoIo bass = splitOffBass(*zap, *io, work);
    // The widening sees no bass, and its scratch starts behind the bass that is still waiting for
    // `addStereo`.
    widen(*zap, *io, work + kBassFloats);
    addTreble(*zap, *io);
    addStereo(bass, *io, kFrames);
    // The output filter comes after the sum, so it shapes the enhanced bass as well.
    runIfEnabled(*zap->outputFilterLeft, *zap->outputFilterRight, *io, kFrames);
    applyGain(*io, kFrames, zap->outputGain);
    return kDspOk;
}

DspStatus orv_zaphdx_setLrhdSpeakerSizes(ZaphdxObject* zap, std::int32_t audioSize,
                                         std::int32_t analysisSize) {
    return zap->bass->setSizes(audioSize, analysisSize);
}

DspStatus orv_zaphdx_setLrhdBassClarity(ZaphdxObject* zap, float clarity) {
    return zap->bass->setClarity(clarity);
}

DspStatus orv_zaphdx_setApexLevel(ZaphdxObject* zap, float level) {
    return setLiftLevel(*zap->apexLeft, *zap->apexRight, level);
}

DspStatus orv_zaphdx_setSpannaSeparation(ZaphdxObject* zap, float separation) {
    return zap->widening->setSeparation(separation);
}

std::uint8_t orv_zaphdx_getVersion(std::int32_t index) { return versionByte({4, 1, 0, 0}, index); }

// The empty last entry ends the list, since the header declares the array without a length.
const LibVersionEntry orv_zaphdx_manifest[] = {
    {"orv_common", orv_common_getVersion}, {"orv_spanna", orv_spanna_getVersion},
    {"orv_orv3d", orv_orv3d_getVersion},   {"orv_lrhd", orv_lrhd_getVersion},
    {"orv_zaphdx", orv_zaphdx_getVersion}, {},
};

}  // namespace orv
