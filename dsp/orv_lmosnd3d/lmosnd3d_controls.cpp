/*
 * Ties the Lumo 3D control record to the chain through the shared `chain3d` templates. `Record`
 * names the setters and word tables that those templates use, and the group setters share its
 * tables. The bass enhancement words take a longer way than in the shared chain, since ZAP HDX has
 * a bass enhancer of its own that must follow them.
 */
#include "orv_lmosnd3d/lmosnd3d_controls.h"

namespace orv {
namespace {

using chain3d::SurroundRole;

// Entries count by position. The last one does not virtualise and keeps whatever mode the virtual
// surround has, but turns the apex on.
constexpr chain3d::SurroundRoles kSurroundRoles{
    std::nullopt,
    std::nullopt,
    SurroundRole{.virtualises = true, .mode = kNv3dModeAmbiraHd, .apex = false},
    SurroundRole{.virtualises = true, .mode = kNv3dModeNv3d, .apex = false},
    std::nullopt,
    SurroundRole{.virtualises = false, .mode = SurroundRole::kKeepMode, .apex = true},
};

/// ZAP HDX switches its Sheen with one word, and leaves a bad clarity for the next enhancer to refuse.
constexpr std::tuple kZaphdxBassWords{
    stored(&LrhdGroup::sheenEnable, &ZaphdxObject::sheenEnable),
    kSheenLevelWord,
    reaching(&ZaphdxObject::bass, kEnhancerWords),
    unexamined(reaching(&ZaphdxObject::bass, kClarityWords)),
};

struct Record {
    using Chain = LmoSnd3DChain;
    using Controls = LmoSnd3DControls;
    static constexpr auto& setMainTech = orv_lmosnd3d_setMainTech;
    // This chain's own setter, not the shared one, so that applying a whole record also reaches
    // the bass enhancer inside ZAP HDX.
    static constexpr auto& setLrhdControls = orv_lmosnd3d_setLrhdControls;
    static constexpr std::tuple kSpeakerTechParts{
        part(&LmoSnd3DControls::zaphdx, &LmoSnd3DChain::zaphdx, kZaphdxWords),
        part(&LmoSnd3DControls::nv3d, &Chain3d::nv3d, kLmoSnd3DNv3dWords),
    };
    // The `orv::` is needed: without it the name would mean the member being declared, which would
    // then refer to itself.
    static constexpr const auto& kLimiterWords = orv::kLimiterWords;
};

}  // namespace

void orv_lmosnd3d_getControls(const LmoSnd3DChain* chain, LmoSnd3DControls* out) {
    chain3d::getControls<Record>(chain, out);
}

DspStatus orv_lmosnd3d_setControls(LmoSnd3DChain* chain, const LmoSnd3DControls* controls) {
    return chain3d::setControls<Record>(chain, controls);
}

DspStatus orv_lmosnd3d_setMainTech(LmoSnd3DChain* chain, std::int32_t tech) {
    return chain3d::setMainTech(chain, tech, kSurroundRoles);
}

DspStatus orv_lmosnd3d_setLrhdControls(LmoSnd3DChain* chain, const LrhdGroup* controls) {
    // The order matters: the first step does not report a bad clarity, so its refusal has to come
    // from the shared setter that follows with the same group.
    return Steps()
        .call([&] { return applyRows(kZaphdxBassWords, chain->zaphdx, *controls); })
        .call(chain3d::setLrhdControls, chain, controls);
}

DspStatus orv_lmosnd3d_setZaphdxControls(LmoSnd3DChain* chain, const ZaphdxGroup* controls) {
    return applyRows(kZaphdxWords, chain->zaphdx, *controls);
}

DspStatus orv_lmosnd3d_setNv3dControls(LmoSnd3DChain* chain, const LmoSnd3DNv3dGroup* controls) {
    return applyRows(kLmoSnd3DNv3dWords, chain->nv3d, *controls);
}

}  // namespace orv
