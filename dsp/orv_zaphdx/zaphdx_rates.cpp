// The filters of each sample rate, and the inits that install them.

#include <array>

#include "orv_common/steps.h"
#include "orv_common/treble_lift.h"
#include "orv_design/butterworth.h"
#include "orv_design/section_scaling.h"
#include "orv_zaphdx/zaphdx.h"

namespace orv {
namespace {

// An object created with a lower `outputMaxOrder` cannot take the built-in output cascade and
// needs rate data of its own.
constexpr int kOutputOrder = 6;

// A section takes five floats and each cascade ends with one gain: order 4 gives 2 x 5 + 1 = 11
// floats, order 6 gives 3 x 5 + 1 = 16.
struct BuiltInCascades {
    CascadeCoefs<sectionsForOrder(kZaphdxCrossoverOrder)> xoverLow, xoverHigh;
    CascadeCoefs<sectionsForOrder(kOutputOrder)> output;

    // The result points into this object, and the filters read through those pointers on every
    // block, so the object must live as long as they do. That is why the instances below are
    // constants or statics.
    [[nodiscard]] ZaphdxRateData rateData() const {
        return {xoverLow.data(), xoverHigh.data(), kOutputOrder, output.data()};
    }
};

// clang-format off
constexpr BuiltInCascades kCascades48k{
    .xoverLow = {0.001268933f, 0.002537866f, 0.001268933f, 1.868873f, -0.8738546f,
                 0.001268933f, 0.002537866f, 0.001268933f, 1.940572f, -0.9457443f, 1.0f},
    .xoverHigh = {0.4294583f, -0.8589166f, 0.4294583f, 1.826703f, -0.8353737f,
                  0.6904556f, -1.380911f, 0.6904556f, 1.919245f, -0.928355f, 2.969892f},
    .output = {0.4365598f, -0.8731197f, 0.4365598f, 1.950009f, -0.9506772f,
               0.8176825f, -1.635365f, 0.8176825f, 1.96298f, -0.963653f,
               0.7155234f, -1.431047f, 0.7155234f, 1.98586f, -0.986541f, 3.722049f},
};
// clang-format on

/// A Butterworth cascade with its calmest section first, scaled so that no section's level runs high.
template <int Order>
CascadeCoefs<Order / 2> designScaled(ButterworthDesign design, int sampleRate, float cutoffHz) {
    // Only even orders work, as every section covers two.
    constexpr int kSections = Order / 2;
    CascadeCoefs<kSections> sharpestFirst{};
    design(Order, sampleRate, sharpestFirst.data(), cutoffHz);
    // Copying the whole cascade brings the closing gain along; the loop then replaces only the
    // sections. For order 6, places 0, 1 and 2 receive sections 2, 1 and 0, read from the
    // untouched original.
    CascadeCoefs<kSections> cascade = sharpestFirst;
    for (int k = 0; k < kSections; ++k) {
        setCascadeSection(cascade.data(), k, cascadeSection(sharpestFirst.data(), kSections - 1 - k));
    }
    std::array<float, sectionScalingFloats(kSections)> work{};
    // Scaling must follow the reordering, because the level reaching a section depends on those
    // before it.
    orv_design_sectionScaling(cascade.data(), kSections, work.data());
    return cascade;
}

/// The two corners of the crossover stand apart, so that the sum of the bands has no bump.
BuiltInCascades designCascades(int sampleRate) {
    // The low-pass lands at 650 x 6 / 7 = 557 Hz and the high-pass at 650 x 8 / 7 = 743 Hz.
    constexpr float kCrossoverHz = 650.0f;
    constexpr float kOutputHz = 200.0f;
    return {
        designScaled<kZaphdxCrossoverOrder>(orv_design_butterworthLowpass, sampleRate, kCrossoverHz * 6 / 7),
        designScaled<kZaphdxCrossoverOrder>(orv_design_butterworthHighpass, sampleRate, kCrossoverHz * 8 / 7),
        designScaled<kOutputOrder>(orv_design_butterworthHighpass, sampleRate, kOutputHz),
    };
}

struct RateTuning {
    TrebleLiftRecords lifts;  ///< The common curves, but for their last bits.
    DspStatus (*initLrhd)(LrhdObject*);
    DspStatus (*initOrv3d)(Orv3dObject*);
    DspStatus (*initSpanna)(SpannaObject*);
};

// Both numerators sum to zero, so neither lift adds anything to a constant signal. At half the
// sample rate Apex reaches 3.810096 / 1.9095711, about 1.995, and Sheen reaches 1. The records for
// the other rates keep these figures.
constexpr RateTuning k48k{
    {{1.905048f, -1.905048f, 0.9095711f}, {0.8161045f, -1.632209f, 0.8161045f, 1.623671f, -0.6407468f}},
    orv_lrhd_init48k,
    orv_orv3d_init48k,
    orv_spanna_init48k};
constexpr RateTuning k44k{
    {{1.897448f, -1.897448f, 0.9019532f}, {0.8023874f, -1.604775f, 0.8023874f, 1.595312f, -0.6152211f}},
    orv_lrhd_init44k,
    orv_orv3d_init44k,
    orv_spanna_init44k};
constexpr RateTuning k32k{
    {{1.862816f, -1.862816f, 0.8672397f}, {0.7409114f, -1.481823f, 0.7409114f, 1.473472f, -0.5085151f}},
    orv_lrhd_init32k,
    orv_orv3d_init32k,
    orv_spanna_init32k};

// Both channels point at the same coefficients, while each cascade belongs to one channel. Orders
// below 1 are refused here.
DspStatus install(IirCascade* left, IirCascade* right, int order, const float* coefs) {
    return Steps()
        .require(order >= 1)
        .call(orv_common_iirCascadeSetCoefs, left, order, coefs)
        .call(orv_common_iirCascadeSetCoefs, right, order, coefs);
}

void tuneTreble(const ZaphdxObject& zap, const TrebleLiftRecords& lifts) {
    for (LevelFilter* apex : {zap.apexLeft, zap.apexRight}) apex->tune(lifts.presence);
    for (BiquadLevelFilter* sheen : {zap.sheenLeft, zap.sheenRight}) sheen->tune(lifts.sheen);
}

// The object is const because only the parts it points to change. `data` itself is needed just for
// this call, but the arrays it names must outlive their use.
DspStatus init(const ZaphdxObject& zap, const RateTuning& tuning, const ZaphdxRateData& data) {
    return Steps()
        .call(install, zap.xoverLowLeft, zap.xoverLowRight, kZaphdxCrossoverOrder, data.xoverLow)
        .call(install, zap.xoverHighLeft, zap.xoverHighRight, kZaphdxCrossoverOrder, data.xoverHigh)
        .call(tuning.initLrhd, zap.bass)
        .call(install, zap.outputFilterLeft, zap.outputFilterRight, data.outputOrder, data.outputCoefs)
        .call(tuning.initOrv3d, zap.stereo3d)
        .call(tuneTreble, zap, tuning.lifts)
        .call(tuning.initSpanna, zap.widening);
}

}  // namespace

// Rate data from the caller replaces the cascades only. The treble curves and the inits of the
// bass and widening stages still come from the rate's own tuning.
DspStatus orv_zaphdx_init48k(ZaphdxObject* zap, const ZaphdxRateData* rateData) {
    return init(*zap, k48k, rateData ? *rateData : kCascades48k.rateData());
}

DspStatus orv_zaphdx_init44k(ZaphdxObject* zap, const ZaphdxRateData* rateData) {
    // Designed once, on the first call, and then shared by every object at this rate. That call
    // pays for the design even if `rateData` is given.
    static const BuiltInCascades kCascades = designCascades(44100);
    return init(*zap, k44k, rateData ? *rateData : kCascades.rateData());
}

DspStatus orv_zaphdx_init32k(ZaphdxObject* zap, const ZaphdxRateData* rateData) {
    static const BuiltInCascades kCascades = designCascades(32000);
    return init(*zap, k32k, rateData ? *rateData : kCascades.rateData());
}

}  // namespace orv
