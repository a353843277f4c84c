// The engine as the headphone technology sees it: sized by the room-model layer's limits, and with
// the layer's parameters in front of its own.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace orv {

std::uint32_t VynShim_GetInstanceSize();
VynStatus VynShim_CreateInstance(VynInstance** out);
VynStatus VynShim_InitInstance(void* memory);

/// A room or headphone EQ that the layer selects goes to this instance and no other.
VynStatus VynShim_SetParam(VynInstance* instance, VynParamId id, const void* value);
VynStatus VynShim_GetParam(VynInstance* instance, VynParamId id, void* value);

}  // namespace orv
