// Creation, controls and the exchange of state.

#include "orv_lrhdx/lrhdx.h"

#include "orv_common/steps.h"
#include "orv_common/word_rows.h"
#include "orv_lrhdx/lrhdx_run_state.h"

namespace orv {
namespace {

struct RateTuning {
    FirstOrderCoefs shelf;
    float shelfWeight;
    LrhdxSizeTable presets;
};

// The chain keeps pointers into the tuning, so the tuning must outlive it. Setting the size table
// is what makes `hasRate` true. No dirty flag is raised here, because a new chain starts with all
// three set.
DspStatus init(LrhdxState* chain, const RateTuning& tuning) {
    chain->rateRecord = &tuning.shelf;
    chain->rateShelfWeight = tuning.shelfWeight;
    chain->sizeTable = &tuning.presets;
    return kDspOk;
}

void markAllDirty(LrhdxState* chain) { chain->dirtyGain = chain->dirtySet = chain->dirtyFilters = 1; }

/// The chain keeps the bass level as 1 + the word.
constexpr std::tuple kControlWords{
    keptWithin(&LrhdxControls::enable, &LrhdxState::enable, 0, 1),
    within(&LrhdxControls::mode, &LrhdxState::mode, kLrhdxMono, kLrhdxStereo),
    level(&LrhdxControls::inputGain, &LrhdxState::inputGain),
    level(&LrhdxControls::bypassGain, &LrhdxState::bypassGain),
    through(&LrhdxControls::speakerSize, &LrhdxState::speakerSize, orv_lrhdx_setSpeakerSize),
    through(
        &LrhdxControls::bassLevel, [](const LrhdxState* chain) { return chain->bassLevel - 1.0f; },
        [](LrhdxState* chain, float level) { return orv_lrhdx_setBassLevel(chain, 1.0f + level); }),
    level(&LrhdxControls::dynamicsLevel, &LrhdxState::dynamicsLevel),
    within(&LrhdxControls::highPassOrder, &LrhdxState::highPassOrder, 1, kLrhdxMaxHighPassOrder),
};

}  // namespace

// One check covers both allocations, and `*out` is written after it, so a failed call leaves the
// caller's pointer as it was.
DspStatus orv_lrhdx_create(LrhdxState** out, DspAllocator allocator, void* user) {
    DspMemory memory(nullptr, allocator, user);
    auto* chain = memory.make<LrhdxState>();
    auto* runState = memory.make<LrhdxRunState>();
    if (memory.failed()) return memory.status();
    chain->runState = runState;
    *out = chain;
    return kDspOk;
}

// The new value is built before it is assigned, so the pointer to the run state survives while the
// other fields return to their defaults. What it points at is not cleared here.
void orv_lrhdx_setDefaults(LrhdxState* chain) { *chain = {.runState = chain->runState}; }

void orv_lrhdx_resetState(LrhdxState* chain) {
    *chain->runState = {};
    // The filters' shapes went with the rest, so all three are designed again. A new bass level alone
    // would otherwise rebuild them from zero shapes, and the chain would fall silent.
    markAllDirty(chain);
}

DspStatus orv_lrhdx_init48k(LrhdxState* chain) {
    // Being static, the tuning is built on the first call, presets included, and then shared by
    // every chain at this rate. It also lives long enough for the pointers that `init` stores.
    static const RateTuning kTuning{
        {1.0000215f, -0.7936734f, 0.85115188f}, 0.36067238f, lrhdxDesignPresets(48000)};
    return init(chain, kTuning);
}

DspStatus orv_lrhdx_init44k(LrhdxState* chain) {
    static const RateTuning kTuning{
        {0.99994767f, -0.7542268f, 0.83087891f}, 0.34413257f, lrhdxDesignPresets(44100)};
    return init(chain, kTuning);
}

DspStatus orv_lrhdx_init32k(LrhdxState* chain) {
    static const RateTuning kTuning{
        {1.0350206f, -0.81906003f, 0.85408068f}, 0.33783785f, lrhdxDesignPresets(32000)};
    return init(chain, kTuning);
}

// The rows for the speaker size and the bass level go through their setters, so a change made here
// raises the same dirty flags as a direct call.
DspStatus orv_lrhdx_setControls(LrhdxState* chain, const LrhdxControls* controls) {
    return applyRows(kControlWords, chain, *controls);
}

void orv_lrhdx_getControls(const LrhdxState* chain, LrhdxControls* out) {
    readRows(kControlWords, chain, *out);
}

// A stored level of 1 means no lift, and a control value of 0.4 arrives as 1.4. A level out of
// range changes nothing. `dirtySet` keeps its value, since the level does not choose the set.
DspStatus orv_lrhdx_setBassLevel(LrhdxState* chain, float storedLevel) {
    if (!inRange(storedLevel, 1.0f, 2.0f)) return kDspOutOfRange;
    chain->bassLevel = storedLevel;
    chain->dirtyGain = chain->dirtyFilters = 1;
    return kDspOk;
}

// The custom size is one past the last preset and is accepted even before a custom set has been
// given; processing then reports that it cannot run.
DspStatus orv_lrhdx_setSpeakerSize(LrhdxState* chain, std::int32_t size) {
    if (!inRange(size, 0, kLrhdxCustomSize)) return kDspOutOfRange;
    chain->speakerSize = size;
    markAllDirty(chain);
    return kDspOk;
}

// The set is copied, so the caller need not keep it. While a preset is in use it is merely stored,
// and choosing the custom size later marks everything dirty.
void orv_lrhdx_setCustomCoefs(LrhdxState* chain, const LrhdxSizeSet* set) {
    chain->customSet = *set;
    if (chain->speakerSize == kLrhdxCustomSize) markAllDirty(chain);
}

std::int32_t orv_lrhdx_getSpeakerSizeHz(const LrhdxState* chain) {
    if (chain->speakerSize == kLrhdxCustomSize) {
        return static_cast<std::int32_t>(chain->customSet.frequencyHz);
    }
    // The index has no check of its own. It relies on the setter's range, which is why the size
    // must not be written directly.
    return kLrhdxPresetSizesHz[chain->speakerSize];
}

// The blob carries the gain history, targets, ramps and smoothers. Filter states, delay lines and
// the stages' holds stay behind, so it hands over the gain and not the sound in flight.
void orv_lrhdx_getState(const LrhdxState* chain, LrhdxStateBlob* blob) {
    const LrhdxRunState& run = *chain->runState;
    *blob = {.history = run.history.levels,
             .target2 = run.stage2.target,
             .ramp2 = run.stage2.ramp,
             .target1 = run.stage1.target,
             .ramp1 = run.stage1.ramp,
             .normaliserLevel = run.normaliserLevel,
             .smoothed1 = run.stage1.smoothed,
             .smoothed2 = run.stage2.smoothed};
}

DspStatus orv_lrhdx_setState(LrhdxState* chain, const LrhdxStateBlob* blob) {
    if (!blob) return kDspOutOfRange;
    LrhdxRunState& run = *chain->runState;
    run.history.levels = blob->history;
    // The hold is missing from the blob, so each stage keeps its own, which belongs to the audio
    // in this chain's delay lines. The values follow the order of the stage's fields.
    run.stage1 = {blob->target1, blob->ramp1, run.stage1.hold, blob->smoothed1};
    run.stage2 = {blob->target2, blob->ramp2, run.stage2.hold, blob->smoothed2};
    run.normaliserLevel = blob->normaliserLevel;
    return kDspOk;
}

std::uint8_t orv_lrhdx_getVersion(std::int32_t index) { return versionByte({2, 0, 2, 0}, index); }
std::uint8_t orv_lrhdx_getTechVersion(std::int32_t index) { return versionByte({2, 0, 7, 0}, index); }

// The header declares this array without a length, so the empty entry marks its end and must stay
// last.
const LibVersionEntry orv_lrhdx_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_lrhdx", orv_lrhdx_getVersion},
    {},
};

}  // namespace orv
