#include "orv_chain3d/setup.h"

namespace orv::chain3d {
namespace {

constexpr int kBuiltInHighPassOrder = 6;

/// Makes up for the default headroom until the chain first routes its output gain through the volume.
constexpr float kInitialVolumeInputGain = 2.82f;

void setUnityGains(auto* stage) { stage->inputGain = stage->outputGain = stage->bypassGain = 1.0f; }

}  // namespace

// clang-format off
const RateSetup kSetup48k{
    orv_lvlhd_init48k, orv_vcro_init48k, orv_nv3d_init48k, orv_nvhp_init48k, orv_basstreble_init48k,
    &kLimiterLowPass48k,
    {0.43753245f, -0.87506491f, 0.43753245f, 1.9848804f, -0.98494166f,
     0.82297862f, -1.6459572f,  0.82297862f, 1.9888929f, -0.98895425f,
     0.72163379f, -1.4432676f,  0.72163379f, 1.9958812f, -0.99594277f, 3.7904854f}};

const RateSetup kSetup44k{
    orv_lvlhd_init44k, orv_vcro_init44k, orv_nv3d_init44k, orv_nvhp_init44k, orv_basstreble_init44k,
    &kLimiterLowPass44k,
    {0.43749583f, -0.87499166f, 0.43749583f, 1.9835484f, -0.98362094f,
     0.822779f,   -1.645558f,   0.822779f,   1.9879106f, -0.98798329f,
     0.72140789f, -1.4428158f,  0.72140789f, 1.9955119f, -0.99558479f, 3.7878242f}};

const RateSetup kSetup32k{
    orv_lvlhd_init32k, orv_vcro_init32k, orv_nv3d_init32k, orv_nvhp_init32k, orv_basstreble_init32k,
    &kLimiterLowPass32k,
    {0.43732506f, -0.87465012f, 0.43732506f, 1.9773602f, -0.97749752f,
     0.82185471f, -1.6437094f,  0.82185471f, 1.9833395f, -0.98347723f,
     0.72032565f, -1.4406513f,  0.72032565f, 1.993782f,  -0.99392039f, 3.7756133f}};
// clang-format on

void resetStageGains(Chain3d* chain) {
    setUnityGains(chain->lvlhd);
    setUnityGains(chain->vcro);
    setUnityGains(chain->nv3d);
    setUnityGains(chain->nvhp);
    setUnityGains(chain->aeqLeft);
    setUnityGains(chain->aeqRight);
    setUnityGains(chain->limiter);
    setUnityGains(chain->tone);
    chain->mvolCoupled = 0;
    chain->mvol->inputGain = kInitialVolumeInputGain;
}

Chain3dRateConfig completeConfig(const Chain3dRateConfig* config, const RateSetup& rate) {
    Chain3dRateConfig filters = config ? *config : Chain3dRateConfig{};
    if (!filters.hpfValid) {
        filters.hpfOrder = kBuiltInHighPassOrder;
        filters.hpfCoefs = rate.builtInHighPass.data();
    }
    if (!filters.aeqValid) filters.aeqLeft = filters.aeqRight = kIdentityAeqFilters;
    return filters;
}

DspStatus installHighPass(IirCascade* cascade, const Chain3dRateConfig& filters) {
    if (filters.hpfOrder < 1) return kDspOutOfRange;
    return orv_common_iirCascadeSetCoefs(cascade, filters.hpfOrder, filters.hpfCoefs);
}

}  // namespace orv::chain3d
