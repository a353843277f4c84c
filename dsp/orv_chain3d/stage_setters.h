// The setters that concern only stages which both products have. Each stops at its first refusal.
#pragma once

#include "orv_chain3d/control_groups.h"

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

/// The bass group's three switches.
void setLrhdSwitches(LrhdObject* enhancer, const LrhdGroup* controls);

/// The bass group for the virtual surround, then for the headphone technology.
DspStatus setLrhdControls(Chain3d* chain, const LrhdGroup* controls);

DspStatus setLvlhdControls(Chain3d* chain, const LvlhdGroup* controls);
DspStatus setVcroControls(Chain3d* chain, const VcroGroup* controls);
DspStatus setVirtualiserWords(Chain3d* chain, const VirtualiserWords* controls);
DspStatus setSpaceWords(Chain3d* chain, const SpaceWords* controls);
DspStatus setOrv3dWords(Orv3dObject* stereo3d, const Orv3dWords* controls);
DspStatus setNvhpControls(Chain3d* chain, const NvhpGroup* controls);
DspStatus setLimiterWords(Chain3d* chain, const LimiterWords* controls);

/// The filter that the space high-pass plays as `kSpaceHpfCustom`.
void setCustomSpaceHpf(Chain3d* chain, const SpaceHpfRecord* record);

}  // namespace orv::chain3d
