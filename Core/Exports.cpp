// The library's three exports and the registry of technologies behind them.

#include <orvtech/orvtech.h>

#include "VynLibraries/ORVTech_UtilVyn.h"
#include "framework/Factory.h"
#include "kiva/ORVTech_KivaSnd.h"
#include "lowra/ORVTech_LRHDX.h"
#include "lumo/ORVTech_LumoSnd.h"

namespace orv {
namespace {

struct Technology {
    const char* name;
    Factory create;
};

/// In the order of enumeration.
constexpr Technology kRegistry[] = {
    {ORVTech_KivaSnd::kName, ORVTechCreateKivaSnd},
    {ORVTech_Vyn::kName, ORVTechCreateVyn},
    {ORVTech_LRHDX::kName, ORVTechCreateLRHDX},
    {ORVTech_LumoSnd::kName, ORVTechCreateLumoSnd},
};

}  // namespace
}  // namespace orv

int32_t ORVTECH_CALL ORVTechCreateProcess(const char* name, IORVDSP** out) {
    // `*out` is cleared before the name is looked at, so a null or unknown name still leaves the
    // caller with a null process and not a stale pointer.
    if (!out) return 0;
    *out = nullptr;
    return name && orv::FalseOnException([&] {
               // The search ends at the first factory that returns true. Each factory receives the
               // requested name and judges it itself, so the `name` field takes no part here and
               // serves ORVTechEnumProcesses.
               for (const orv::Technology& technology : orv::kRegistry) {
                   if (technology.create(name, out)) return true;
               }
               return false;
           });
}

void ORVTECH_CALL ORVTechDestroyProcess(IORVDSP* process) {
    if (process) process->Destroy();
}

// `context` goes to the callback unchanged with each name; no process is created along the way.
void ORVTECH_CALL ORVTechEnumProcesses(ORVTechEnumCallback callback, void* context) {
    if (!callback) return;
    for (const orv::Technology& technology : orv::kRegistry) callback(technology.name, context);
}
