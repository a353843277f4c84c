#include "rooms/room_layer.h"

#include <exception>

#include "rooms/hpc_source.h"
#include "rooms/layer_state.h"
#include "rooms/zelcs_source.h"

namespace orv {
namespace {

/// Rooms and headphone EQs are selected alike.
struct Selection {
    VynRmMode mode;
    VynParamId blobId;
    std::int32_t VynRmState::*index;
    VynRmUuidText VynRmState::*uuidText;
};

constexpr Selection kRoom{VynRmMode::kSelectRoom, ZEL_PARAM_VYN_ROOM_MODEL_BLOB, &VynRmState::roomIndex,
                          &VynRmState::roomUuidText};
constexpr Selection kHeadphoneEq{VynRmMode::kSelectHeadphoneEq, ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB,
                                 &VynRmState::headphoneEqIndex, &VynRmState::headphoneEqUuidText};

VynStatus getInteger(std::int32_t VynRmState::*field, void* value) {
    *static_cast<std::int32_t*>(value) = (*LockedRmState()).*field;
    return VYN_OK;
}

template <class Text>
VynStatus getText(Text VynRmState::*field, void* value) {
    *static_cast<const char**>(value) = ((*LockedRmState()).*field).text();
    return VYN_OK;
}

const char* textOf(const void* value) { return value ? *static_cast<const char* const*>(value) : nullptr; }

VynStatus setInteger(std::int32_t VynRmState::*field, const void* value) {
    if (!value) return VYN_ERR_BAD_ARGUMENT;
    (*LockedRmState()).*field = *static_cast<const std::int32_t*>(value);
    return VYN_OK;
}

VynStatus setPath(VynRmFileType type, const char* text) {
    if (!text) return VYN_ERR_BAD_ARGUMENT;
    const LockedRmState state;
    const VynRmPath path(text);  // The text may be one of the two that are about to change.
    state->hpcPath = type == VynRmFileType::kHpc ? path : VynRmPath();
    state->zelcsPath = type == VynRmFileType::kZelcs ? path : VynRmPath();
    state->fileType = type;
    return VYN_OK;
}

VynStatus select(const VynSdkCallTable* table, const Selection& selection, const char* uuidText,
                 std::int32_t index) {
    VynRmBlob blob;
    const VynStatus status = vyn_rm_loadModels(table, selection.mode, uuidText, index, &blob);
    if (vynFailed(status)) return status;

    // Finding no EQ is no failure. A room that a container lacks is left to the engine to refuse.
    if (blob.empty() && selection.mode == VynRmMode::kSelectHeadphoneEq) return status;
    return table->setParam(table->instance, selection.blobId, blob.empty() ? nullptr : blob.data());
}

VynStatus selectByIndex(const VynSdkCallTable* table, const Selection& selection, const void* value) {
    if (const VynStatus status = setInteger(selection.index, value); vynFailed(status)) return status;
    return select(table, selection, nullptr, *static_cast<const std::int32_t*>(value));
}

VynStatus selectByUuid(const VynSdkCallTable* table, const Selection& selection, const char* text) {
    if (!text) return VYN_ERR_BAD_ARGUMENT;
    const VynRmUuidText uuidText(text);
    (*LockedRmState()).*selection.uuidText = uuidText;
    return select(table, selection, uuidText.text(), 0);
}

VynStatus report(const VynSdkCallTable* table, VynRmMode mode) {
    return vyn_rm_loadModels(table, mode, nullptr, 0, nullptr);
}

}  // namespace

VynStatus vyn_rm_getParam(const VynSdkCallTable* /*table*/, VynParamId id, void* value) noexcept {
    if (!value) return VYN_ERR_BAD_ARGUMENT;
    switch (id) {
    case ZEL_PARAM_VYN_APP_HPC_FILE_STR: return getText(&VynRmState::hpcPath, value);
    case ZEL_PARAM_VYN_APP_ZELCS_FILE_STR: return getText(&VynRmState::zelcsPath, value);
    case ZEL_PARAM_VYN_APP_ROOM_ID_I32: return getInteger(kRoom.index, value);
    case ZEL_PARAM_VYN_APP_ROOM_UUID_STR: return getText(kRoom.uuidText, value);
    case ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32: return getInteger(kHeadphoneEq.index, value);
    case ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR: return getText(kHeadphoneEq.uuidText, value);
    case ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32: return getInteger(&VynRmState::maxChannelPairs, value);
    case ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32: return getInteger(&VynRmState::maxHpeqLength, value);
    case ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32: return getInteger(&VynRmState::maxBrirLength, value);
    case ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL:
    case ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL: return VYN_ERR_BAD_ARGUMENT;
    default: return VYN_NOT_HANDLED;
    }
}

VynStatus vyn_rm_setParam(const VynSdkCallTable* table, VynParamId id, const void* value) noexcept {
    switch (id) {
    case ZEL_PARAM_VYN_APP_HPC_FILE_STR: return setPath(VynRmFileType::kHpc, textOf(value));
    case ZEL_PARAM_VYN_APP_ZELCS_FILE_STR: return setPath(VynRmFileType::kZelcs, textOf(value));
    case ZEL_PARAM_VYN_APP_ROOM_ID_I32: return selectByIndex(table, kRoom, value);
    case ZEL_PARAM_VYN_APP_ROOM_UUID_STR: return selectByUuid(table, kRoom, textOf(value));
    case ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32: return selectByIndex(table, kHeadphoneEq, value);
    case ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR: return selectByUuid(table, kHeadphoneEq, textOf(value));
    case ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32: return setInteger(&VynRmState::maxChannelPairs, value);
    case ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32: return setInteger(&VynRmState::maxHpeqLength, value);
    case ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32: return setInteger(&VynRmState::maxBrirLength, value);
    case ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL: return report(table, VynRmMode::kShow);
    case ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL: return report(table, VynRmMode::kDump);
    default: return VYN_NOT_HANDLED;
    }
}

VynStatus vyn_rm_loadModels(const VynSdkCallTable* table, VynRmMode mode, const char* uuidText,
                            std::int32_t index, VynRmBlob* out) noexcept {
    if (!table) return VYN_ERR_BAD_ARGUMENT;

    // Working on a copy, a slow file holds up nobody but its own caller.
    const VynRmState state = *LockedRmState();
    try {
        VynRmBlob blob;
        VynStatus status = VYN_OK;
        if (state.fileType == VynRmFileType::kHpc) {
            status = vyn_rm_processHpc(state, mode, uuidText, index, blob);
        } else {
            std::int32_t sampleRate = 0;
            status = table->getParam(table->instance, ZEL_PARAM_INPUT_SAMPLERATE_I32, &sampleRate);
            if (vynFailed(status)) return status;
            status = vyn_rm_processZelcs(state.zelcsPath.text(), mode, uuidText, index, blob, sampleRate);
        }
        if (out && !vynFailed(status)) out->swap(blob);
        return status;
    } catch (const std::exception&) {
        return VYN_ERR_MEMORY_SIZE;  // Allocation is all that can throw on the way.
    }
}

}  // namespace orv
