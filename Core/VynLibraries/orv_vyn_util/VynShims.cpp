/*
 * Puts the room-model layer in front of the engine: a parameter is offered to the layer first and
 * passed on only if it is not one of the layer's. The same limits feed the size, create and init
 * calls, so the three agree on the engine's dimensions.
 */
#include "VynLibraries/orv_vyn_util/VynShims.h"

#include "rooms/room_layer.h"

namespace orv {
namespace {

VynCreateConfig ConfigFromLimits() {
    const auto limit = [](VynParamId id) {
        std::int32_t value = 0;
        // The limits are read without a table, as no engine exists yet at this point.
        vyn_rm_getParam(nullptr, id, &value);
        return static_cast<std::uint32_t>(value);
    };
    return {limit(ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32), limit(ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32),
            limit(ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32), kVynBlockFrames};
}

/// The layer's way to the engine, which leads past the shims.
VynSdkCallTable LayerTableFor(VynInstance* instance) {
    // Were the shims entered here, a parameter the layer sends on would come back to the layer.
    return {.instance = instance, .getParam = vyn_getParam, .setParam = vyn_setParam};
}

}  // namespace

std::uint32_t VynShim_GetInstanceSize() {
    const VynCreateConfig config = ConfigFromLimits();
    return vyn_getMemorySize(&config);
}

VynStatus VynShim_CreateInstance(VynInstance** out) {
    const VynCreateConfig config = ConfigFromLimits();
    return vyn_create(out, &config);
}

VynStatus VynShim_InitInstance(void* memory) {
    const VynCreateConfig config = ConfigFromLimits();
    return vyn_init(memory, &config);
}

VynStatus VynShim_SetParam(VynInstance* instance, VynParamId id, const void* value) {
    const VynSdkCallTable table = LayerTableFor(instance);
    const VynStatus status = vyn_rm_setParam(&table, id, value);
    // Only VYN_NOT_HANDLED moves on to the engine; an error from the layer is returned as it is.
    return status == VYN_NOT_HANDLED ? vyn_setParam(instance, id, value) : status;
}

VynStatus VynShim_GetParam(VynInstance* instance, VynParamId id, void* value) {
    if (!value) return VYN_ERR_OUT_OF_RANGE;
    const VynSdkCallTable table = LayerTableFor(instance);
    const VynStatus status = vyn_rm_getParam(&table, id, value);
    return status == VYN_NOT_HANDLED ? vyn_getParam(instance, id, value) : status;
}

}  // namespace orv
