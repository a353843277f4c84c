/*
 * Runs a stereo block through one of three cores, chosen anew for each block, with a gain before
 * and after. Creation links an object to its state but leaves the tuning unset. A rate init then
 * picks the filter set, resolves the spatial variant and clears the state. Processing copies the
 * input to the output and works on that copy in place. The filters are local objects loaded from
 * the stored state at the start of a block and saved at its end, so that consecutive blocks join.
 */
#include "orv_orv3d/orv3d.h"

#include "orv_common/filters.h"
#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/version.h"

namespace orv {
namespace {

// The mono phase network and the three bands of the single-speaker mode use the same array. Three
// bands of two words make six, and the network has to need just as many.
static_assert(std::tuple_size_v<decltype(Orv3dState::bands)> == kPhaseNetworkStates);

// Within a rate the last two coefficients agree in all four spatial variants, so the variants
// differ only in their first three. Each band starts with x, 0, -x, which sums to zero: a constant
// difference between the channels adds nothing.
constexpr Orv3dTuning k48k{
    .spatialVariant = {{{-0.8877836f, 1.54899f, -0.718936f, 1.313611f, -0.3306817f},
                        {-0.3595613f, 0.5065765f, -0.2047345f, 1.313611f, -0.3306817f},
                        {-1.83879f, 3.177569f, -1.392054f, 1.313611f, -0.3306817f},
                        {-0.8994632f, 1.323922f, -0.4777153f, 1.313611f, -0.3306817f}}},
    .shelf = {-0.9992507f, 1.0f, 0.9937364f},
    .sumAllPass = {0.4912754f, -1.0f, 0.4912754f},
    .band1 = {0.08078163f, 0.0f, -0.08078163f, 1.720444f, -0.925281f},
    .band2 = {0.2143248f, 0.0f, -0.2143248f, 1.426124f, -0.8017602f},
    .band3 = {0.165948f, 0.0f, -0.165948f, 1.005071f, -0.8465063f},
};

constexpr Orv3dTuning k44k{
    .spatialVariant = {{{-0.8677025f, 1.48962f, -0.6888972f, 1.266761f, -0.2865734f},
                        {-0.3572084f, 0.4833743f, -0.1931346f, 1.266761f, -0.2865734f},
                        {-1.7994f, 3.062119f, -1.324531f, 1.266761f, -0.2865734f},
                        {-0.8915989f, 1.272793f, -0.4429843f, 1.266761f, -0.2865734f}}},
    .shelf = {-0.9991845f, 1.0f, 0.9931844f},
    .sumAllPass = {0.4556832f, -1.0f, 0.4556832f},
    .band1 = {0.08764384f, 0.0f, -0.08764384f, 1.677873f, -0.9189337f},
    .band2 = {0.2314052f, 0.0f, -0.2314052f, 1.347799f, -0.7859616f},
    .band3 = {0.1794759f, 0.0f, -0.1794759f, 0.8591616f, -0.8339936f},
};

constexpr Orv3dTuning k32k{
    .spatialVariant = {{{-0.7801616f, 1.224843f, -0.5619063f, 1.059973f, -0.09469765f},
                        {-0.3476418f, 0.3769298f, -0.146495f, 1.059973f, -0.09469765f},
                        {-1.626736f, 2.552231f, -1.033672f, 1.059973f, -0.09469765f},
                        {-0.8575949f, 1.044474f, -0.2950209f, 1.059973f, -0.09469765f}}},
    .shelf = {-0.9988763f, 1.0f, 0.9906194f},
    .sumAllPass = {0.3008826f, -1.0f, 0.3008826f},
    .band1 = {0.1190211f, 0.0f, -0.1190211f, 1.44765f, -0.8899114f},
    .band2 = {0.3076366f, 0.0f, -0.3076366f, 0.9466026f, -0.7154513f},
    .band3 = {0.2403377f, 0.0f, -0.2403377f, 0.1384327f, -0.7776995f},
};

DspStatus init(Orv3dObject& stereo3d, const Orv3dTuning& tuning) {
    // Any non-zero selector counts as a set bit. The defaults, coefSelect1 = 0 and coefSelect0 =
    // 1, give 0 + 1 = 1.
    const int choice = (stereo3d.coefSelect1 ? 2 : 0) + (stereo3d.coefSelect0 ? 1 : 0);
    stereo3d.tuning = &tuning;
    // The table runs from choice 3 down to 0, so choice 1 takes entry 3 - 1 = 2. A selector
    // changed later reaches this pointer only at the next init, whereas `runCore` reads
    // `coefSelect1` for every block.
    stereo3d.spatial = &tuning.spatialVariant[3 - choice];
    *stereo3d.state = {};
    return kDspOk;
}

/// Shapes a difference signal so that it seems to come from beyond the loudspeakers.
class SpatialFilter {
public:
    // Dereferences the spatial and tuning pointers, so a rate init must have run before.
    explicit SpatialFilter(const Orv3dObject& stereo3d)
        : m_spatial(*stereo3d.spatial, stereo3d.state->spatial),
          m_shelf(stereo3d.tuning->shelf, stereo3d.state->shelf) {}

    float operator()(float difference) { return m_shelf(m_spatial(difference)); }

    // Belongs after the last sample of a block; without it the next block would resume from an
    // outdated state.
    void save(Orv3dState& state) const {
        m_spatial.save(state.spatial);
        m_shelf.save(state.shelf);
    }

private:
    Biquad m_spatial;
    FirstOrder m_shelf;
};

void widenStereo(const Orv3dObject& stereo3d, const StereoIo io, int frames) {
    const float space = stereo3d.spaceLevel;
    const float center = stereo3d.centerLevel;
    SpatialFilter spatial(stereo3d);
    for (int i = 0; i < frames; ++i) {
        // Both inputs are read before either is overwritten. With the default centre level of 0.5,
        // L = 0.6 and R = 0.2 give a mid of 0.4. The side enters the outputs with opposite signs
        // and cancels in their sum.
        const float mid = center * (io.left[i] + io.right[i]);
        const float side = space * spatial(io.left[i] - io.right[i]);
        io.left[i] = mid + side;
        io.right[i] = mid - side;
    }
    spatial.save(*stereo3d.state);
}

/// Three bands of the difference stay audible where a plain downmix would cancel it.
void foldToSingleSpeaker(const Orv3dObject& stereo3d, const StereoIo io, int frames) {
    const Orv3dTuning& tuning = *stereo3d.tuning;
    Orv3dState& state = *stereo3d.state;
    const std::array bandCoefs{tuning.band1, tuning.band2, tuning.band3};
    const float space = stereo3d.spaceLevel;

    FirstOrder allPass(tuning.sumAllPass, state.sumAllPass);
    BiquadLanes bands;
    for (int k = 0; k < std::ssize(bandCoefs); ++k) {
        // Band k runs in lane k on words 2k and 2k + 1, so the third band uses words 4 and 5.
        bands.load(k, bandCoefs[k], {state.bands[2 * k], state.bands[2 * k + 1]});
    }
    for (int i = 0; i < frames; ++i) {
        const Lanes band = bands(splat(io.left[i] - io.right[i]));
        // The right-hand side is complete before the stores, so both filters see the untouched
        // input. `centerLevel` plays no part here.
        io.left[i] = io.right[i] = space * (band[0] + band[1] + band[2]) + allPass(io.left[i] + io.right[i]);
    }
    allPass.save(state.sumAllPass);
    for (int k = 0; k < std::ssize(bandCoefs); ++k) {
        state.bands[2 * k] = flushTiny(bands.s1[k]);
        state.bands[2 * k + 1] = flushTiny(bands.s2[k]);
    }
}

/// With the channels a quarter turn apart, the left serves as the sum and the right as the difference.
void spreadMono(const Orv3dObject& stereo3d, const StereoIo io, int frames) {
    // Runs over the whole block in place first, since the loop below takes its two outputs as sum
    // and difference.
    orv_common_phaseNetworkRun(&io, &io, stereo3d.state->bands.data(), frames);
    const float space = stereo3d.spaceLevel;
    SpatialFilter spatial(stereo3d);
    for (int i = 0; i < frames; ++i) {
        const float mid = io.left[i];
        const float difference = -io.right[i];
        // The unshaped difference is added as well, unlike in `widenStereo`, so even a space level
        // of 0 leaves the two channels different.
        const float side = space * spatial(difference) + difference;
        io.left[i] = mid + side;
        io.right[i] = mid - side;
    }
    spatial.save(*stereo3d.state);
}

// Mono is tested first and so wins over `coefSelect1`. With that selector set, every other mode
// plays as stereo; with it clear, a value outside the enum runs no core and the block only gets
// its gains.
void runCore(const Orv3dObject& stereo3d, const StereoIo& io, int frames) {
    if (stereo3d.mode == kOrv3dMono) {
        spreadMono(stereo3d, io, frames);
    } else if (stereo3d.mode == kOrv3dStereo || stereo3d.coefSelect1) {
        widenStereo(stereo3d, io, frames);
    } else if (stereo3d.playsSingleSpeaker()) {
        foldToSingleSpeaker(stereo3d, io, frames);
    }
}

}  // namespace

DspStatus Orv3dObject::setSpaceLevel(float value) {
    // A refused value leaves both the level and the compensation as they were.
    if (!isUnitLevel(value)) return kDspOutOfRange;
    spaceLevel = value;
    // For the default 0.8 this is 1 - 0.504 + 0.101 = 0.597, the initial value of the field; for 1
    // it is 0.528.
    spaceCompensation = 1.0f - 0.63f * value + 0.158f * value * value;
    return kDspOk;
}

DspStatus orv_orv3d_create(Orv3dObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* stereo3d = memory.make<Orv3dObject>();
    auto* state = memory.make<Orv3dState>();
    // One check covers both allocations, and it comes before the object is written to. On failure
    // the caller is left with a null pointer.
    if (memory.failed()) return memory.status();
    stereo3d->state = state;
    *out = stereo3d;
    return kDspOk;
}

DspStatus orv_orv3d_init48k(Orv3dObject* stereo3d) { return init(*stereo3d, k48k); }
DspStatus orv_orv3d_init44k(Orv3dObject* stereo3d) { return init(*stereo3d, k44k); }
DspStatus orv_orv3d_init32k(Orv3dObject* stereo3d) { return init(*stereo3d, k32k); }

DspStatus orv_orv3d_process(Orv3dObject* stereo3d, const StereoIo* in, const StereoIo* out, int frames,
                            void* /*scratch*/) {
    copyStereo(*in, *out, frames);
    // Tested ahead of the rate, so bypass works before any init. An enabled object without a rate
    // returns an error, with the plain copy of the input already in the output.
    if (!stereo3d->enable) {
        applyGain(*out, frames, stereo3d->bypassGain);
        return kDspOk;
    }
    if (!stereo3d->hasRate()) return kDspUnsupported;
    applyGain(*out, frames, stereo3d->inputGain);
    runCore(*stereo3d, *out, frames);
    applyGain(*out, frames, stereo3d->outputGain);
    return kDspOk;
}

std::uint8_t orv_orv3d_getVersion(std::int32_t index) { return versionByte({8, 0, 1, 0}, index); }

}  // namespace orv
