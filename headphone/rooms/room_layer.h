// The room-model layer stands in front of the engine's parameters and adds the ZEL_PARAM_VYN_APP_
// ones: they name a file, select a room or a headphone EQ in it, list or dump it, and hold the limits
// for the next engine.
//
//     RIFF file or settings container -> blob -> the engine of the call table
//
// Setting a path only records it. The file is read anew for each selection, listing and dump, which
// allocates and takes time: none of that belongs on the audio path.
//
// Paths, selections and limits are library-wide and have a lock of their own, so any thread may call.
// That lock is never held while a file is read or the engine is called. Keeping other threads off the
// engine is the caller's part.
#pragma once

#include <cstdint>

#include "engine/param_registry.h"
#include "rooms/call_table.h"
#include "rooms/reading.h"

namespace orv {

/// `VYN_NOT_HANDLED` for an id of the engine. A text is the layer's own and changes with the next
/// set, from whichever thread. No get needs the table, which may be null.
VynStatus vyn_rm_getParam(const VynSdkCallTable* table, VynParamId id, void* value) noexcept;

/// `VYN_NOT_HANDLED` for an id of the engine. A selection answers with the failure of reading the
/// file, or else with what the engine made of the blob. Its value is recorded either way.
VynStatus vyn_rm_setParam(const VynSdkCallTable* table, VynParamId id, const void* value) noexcept;

/// Reads the current file once. A selection goes by `uuidText`, or by `index` when that is null, and
/// leaves its blob in `out`; the other modes need none of the three.
VynStatus vyn_rm_loadModels(const VynSdkCallTable* table, VynRmMode mode, const char* uuidText,
                            std::int32_t index, VynRmBlob* out) noexcept;

/// Every parameter of the engine and of the layer.
extern const VynParamRegistry kVynParamRegistry;

}  // namespace orv
