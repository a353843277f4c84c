/*
 * Ties the Kiva 3D control record to the chain. `Record` hands the shared `chain3d` templates this
 * chain's setters and word tables, and the group setters apply those same tables to one object, so
 * a range changed in a table holds for both ways in.
 */
#include "orv_ks3d/ks3d_controls.h"

namespace orv {
namespace {

using chain3d::SurroundRole;

// Entries count by position, so a technology without a role still needs its `std::nullopt`. Only
// the stereo 3D entry turns the apex on.
constexpr chain3d::SurroundRoles kSurroundRoles{
    std::nullopt,
    SurroundRole{.virtualises = true, .mode = kNv3dModeStereo3d, .apex = true},
    SurroundRole{.virtualises = true, .mode = kNv3dModeAmbiraHd, .apex = false},
    SurroundRole{.virtualises = true, .mode = kNv3dModeNv3d, .apex = false},
    std::nullopt,
    SurroundRole{.virtualises = false, .mode = kNv3dModeAmbiraHd, .apex = false},
};

struct Record {
    using Chain = KS3DChain;
    using Controls = KS3DControls;
    static constexpr auto& setMainTech = orv_ks3d_setMainTech;
    static constexpr auto& setLrhdControls = orv_ks3d_setLrhdControls;
    static constexpr std::tuple kSpeakerTechParts{part(&KS3DControls::nv3d, &Chain3d::nv3d, kKS3DNv3dWords)};
    // The chain's own table, which adds look-ahead, soft clip and clip level to the shared limiter
    // words.
    static constexpr const auto& kLimiterWords = kKS3DLimiterWords;
};

}  // namespace

void orv_ks3d_getControls(const KS3DChain* chain, KS3DControls* out) {
    chain3d::getControls<Record>(chain, out);
}

DspStatus orv_ks3d_setControls(KS3DChain* chain, const KS3DControls* controls) {
    return chain3d::setControls<Record>(chain, controls);
}

DspStatus orv_ks3d_setMainTech(KS3DChain* chain, std::int32_t tech) {
    return chain3d::setMainTech(chain, tech, kSurroundRoles);
}

DspStatus orv_ks3d_setNv3dControls(KS3DChain* chain, const KS3DNv3dGroup* controls) {
    return applyRows(kKS3DNv3dWords, chain->nv3d, *controls);
}

DspStatus orv_ks3d_setLimiterControls(KS3DChain* chain, const KS3DLimiterGroup* controls) {
    return applyRows(kKS3DLimiterWords, chain->limiter, *controls);
}

}  // namespace orv
