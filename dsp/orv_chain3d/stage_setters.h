// The setters of single words that reach stages which both products have.
#pragma once

#include "orv_chain3d/chain3d.h"
#include "orv_common/treble_lift.h"

namespace orv::chain3d {

void setEnable(Chain3d* chain, std::int32_t enable);

/// Puts the virtual surround into a mode, with or without its virtualiser and Apex.
struct SurroundRole {
    static constexpr std::int32_t kKeepMode = -1;

    bool virtualises;
    std::int32_t mode;
    bool apex;
};

void assignSurroundRole(Chain3d* chain, const SurroundRole& role);

DspStatus selectSpaceHpf(Nv3dObject* nv3d, std::int32_t preset);

/// The filter that the space high-pass plays as `kSpaceHpfCustom`.
void setCustomSpaceHpf(Chain3d* chain, const SpaceHpfRecord* record);

/// Both cascades.
void setHighPassEnable(Chain3d* chain, std::int32_t enable);

// A step or balance out of range is passed over. That holds for a negative step too, which would
// otherwise read the volume's taper before its first entry.

void setVolumeStep(MvolObject* volume, std::int32_t step);
void setBalance(MvolObject* volume, std::int32_t balance);
/// Negative to the left.
std::int32_t balanceOf(const MvolObject* volume);

DspStatus setBassStep(Chain3d* chain, std::int32_t stepDb);

/// The two Sheen filters of a technology that has its own bass enhancer.
template <class Owner>
DspStatus setSheenLevel(Owner* owner, float level) {
    return setLiftLevel(*owner->sheenLeft, *owner->sheenRight, level);
}

}  // namespace orv::chain3d
