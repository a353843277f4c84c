#include "rooms/zelcs_blobs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/blobs.h"
#include "engine/config.h"
#include "listeningmodel.pb.h"
#include "rooms/uuid_text.h"

namespace orv {
namespace {

using Values = std::span<const std::int32_t>;

constexpr std::uint32_t kMaxEqTaps = 128;

const zel::pb::coef::CoefTable* findTable(const auto& entry, std::int32_t sampleRate) {
    for (const auto& table : entry.coefftables()) {
        if (table.has_samplerate() && table.samplerate() == sampleRate) return &table;
    }
    return nullptr;
}

/// Empty without a table.
Values tableValues(const auto& entry, std::int32_t sampleRate) {
    const zel::pb::coef::CoefTable* table = findTable(entry, sampleRate);
    if (!table || table->coeff_16().empty()) return {};
    return {table->coeff_16().data(), static_cast<std::size_t>(table->coeff_16_size())};
}

std::uint32_t blobSize(const auto& entry, std::int32_t sampleRate, std::size_t headerBytes) {
    const zel::pb::coef::CoefTable* table = findTable(entry, sampleRate);
    return table ? static_cast<std::uint32_t>(headerBytes + kBlobWordBytes * table->coeff_16_size()) : 0;
}

/// A text that is no UUID does not keep an entry from being heard.
VynUuid uuidOf(const auto& entry) {
    VynUuid uuid;
    vyn_rm_parseUuidText(entry.uuid(), uuid);
    return uuid;
}

/// Writes the low 16 bits of each value and returns the end.
std::uint8_t* writeWords(Values values, std::uint8_t* out) {
    for (const std::int32_t value : values) {
        const auto word = static_cast<std::int16_t>(value);
        std::memcpy(out, &word, sizeof word);
        out += sizeof word;
    }
    return out;
}

}  // namespace

std::uint32_t vyn_rm_zelcsRoomBlobSize(const zel::pb::model::roomModel& room, std::int32_t sampleRate) {
    return blobSize(room, sampleRate, sizeof(RoomModelBlob));
}

std::uint32_t vyn_rm_zelcsHeadphoneEqBlobSize(const zel::pb::model::headphoneEq& eq,
                                              std::int32_t sampleRate) {
    return blobSize(eq, sampleRate, offsetof(HeadphoneEqBlob, exponents));
}

VynStatus vyn_rm_zelcsFillRoomBlob(const zel::pb::model::roomModel& room, std::span<std::uint8_t> out,
                                   std::int32_t sampleRate) {
    const Values values = tableValues(room, sampleRate);
    if (values.empty()) return VYN_RM_ERR_NO_TABLE;
    if (out.size() < vyn_rm_zelcsRoomBlobSize(room, sampleRate)) return VYN_RM_ERR_SHORT_BUFFER;

    const RoomModelBlob header{.uuid = uuidOf(room),
                               .channelMask = room.channelmask(),
                               .numPairs = room.numpairs(),
                               .brirLength = static_cast<std::int32_t>(room.brirlength()),
                               .sampleRate = static_cast<std::uint32_t>(sampleRate),
                               .reverbGain = room.reverbgain(),
                               .reverbCut = room.reverbcut()};
    if (header.brirLength < 1) return VYN_ERR_STATE;
    const std::uint64_t valuesPerPair = kVynEars * (std::uint64_t{1} + room.brirlength());
    if (header.numPairs > values.size() / valuesPerPair) return VYN_ERR_STATE;

    std::memcpy(out.data(), &header, sizeof header);
    writeWords(values, out.data() + sizeof header);
    return VYN_OK;
}

VynStatus vyn_rm_zelcsFillHeadphoneEqBlob(const zel::pb::model::headphoneEq& eq, std::span<std::uint8_t> out,
                                          std::int32_t sampleRate) {
    const Values values = tableValues(eq, sampleRate);
    if (values.empty()) return VYN_RM_ERR_NO_TABLE;
    const std::uint32_t length = std::min(eq.ihpirlength(), kMaxEqTaps);
    if (values.size() < kVynEars * (1 + length)) return VYN_ERR_STATE;
    if (out.size() < headphoneEqBlobSize(length)) return VYN_RM_ERR_SHORT_BUFFER;

    const HeadphoneEqBlob header{
        .uuid = uuidOf(eq),
        .sampleRate = static_cast<std::uint32_t>(sampleRate),
        .length = static_cast<std::int32_t>(length),
        .exponents = {static_cast<std::int16_t>(values[0]), static_cast<std::int16_t>(values[1])}};
    std::memcpy(out.data(), &header, sizeof header);

    // The ears have half of the table each, however few of its taps are used.
    const Values taps = values.subspan(header.exponents.size());
    std::uint8_t* right = writeWords(taps.first(length), out.data() + sizeof header);
    writeWords(taps.subspan(taps.size() / kVynEars, length), right);
    return VYN_OK;
}

}  // namespace orv
