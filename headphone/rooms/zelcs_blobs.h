// Turns the entries of a settings container into the engine's blobs.
//
// An entry's table for a sample rate is the first that names that rate. Its 16-bit words are the
// body of the blob: the exponents, then the taps.
#pragma once

#include <cstdint>
#include <span>

#include "fnd/status.h"

namespace zel::pb::model {
class headphoneEq;
class roomModel;
}  // namespace zel::pb::model

namespace orv {

inline constexpr VynStatus VYN_RM_ERR_NO_TABLE = -998;  ///< None for the rate, or an empty one.
inline constexpr VynStatus VYN_RM_ERR_SHORT_BUFFER = -997;

/// The bytes of a header and the whole table; 0 without a table.
std::uint32_t vyn_rm_zelcsRoomBlobSize(const zel::pb::model::roomModel& room, std::int32_t sampleRate);
std::uint32_t vyn_rm_zelcsHeadphoneEqBlobSize(const zel::pb::model::headphoneEq& eq, std::int32_t sampleRate);

/// `VYN_ERR_STATE` when the room has no taps, or claims more than its table holds.
VynStatus vyn_rm_zelcsFillRoomBlob(const zel::pb::model::roomModel& room, std::span<std::uint8_t> out,
                                   std::int32_t sampleRate);

/// Keeps at most 128 taps per ear. `VYN_ERR_STATE` when the table lacks some of those.
VynStatus vyn_rm_zelcsFillHeadphoneEqBlob(const zel::pb::model::headphoneEq& eq, std::span<std::uint8_t> out,
                                          std::int32_t sampleRate);

}  // namespace orv
