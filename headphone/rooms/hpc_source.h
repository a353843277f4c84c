// Rooms and headphone EQs out of a RIFF file.
#pragma once

#include <cstdint>

#include "rooms/hpc_parser.h"
#include "rooms/layer_state.h"
#include "rooms/reading.h"

namespace orv {

/// One reading of the file that `settings` names, with its filters cut to the limits there.
VynStatus vyn_rm_processHpc(const VynRmState& settings, VynRmMode mode, const char* uuidText,
                            std::int32_t index, VynRmBlob& out);

/// Select the first record with the UUID, or without one the record at the index, and note its UUID
/// in the layer's state. No match is `VYN_ERR_BAD_ARGUMENT`, except for the index `kNoHeadphoneEq`.
VynStatus vyn_rm_selectRoom(HpcParser* parser, const VynUuid* uuid, std::int32_t index, VynRmBlob& out);
VynStatus vyn_rm_selectHeadphoneEq(HpcParser* parser, const VynUuid* uuid, std::int32_t index,
                                   VynRmBlob& out);

/// The `HpcReadCallback` for a `user` that points at a `FileImage`.
HpcReadStatus vyn_rm_readFromImage(const std::uint8_t** data, std::uint32_t* delivered, HpcParser* parser,
                                   std::uint32_t offset, std::uint32_t length, void* user);

}  // namespace orv
