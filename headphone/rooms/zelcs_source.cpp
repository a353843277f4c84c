#include "rooms/zelcs_source.h"

#include <cstring>

#include "container.h"
#include "engine/blobs.h"
#include "rooms/report.h"
#include "rooms/zelcs_blobs.h"

namespace orv {
namespace {

using zel::pb::model::headphoneEq;
using zel::pb::model::roomModel;
using zel::pb::zcc::Zelcs;

VynStatus readContainer(const char* path, Zelcs& container) {
    FileImage image;
    const VynStatus status = readFileImage(path, kMaxContainerBytes, image);
    if (status == VYN_ERR_OPEN_FAILED) return status;
    if (!vynFailed(status) && parseContainer(image, container)) return VYN_OK;
    printMessage("Invalid zelcs file\n");
    return VYN_ERR_BAD_FILE;
}

/// Calls `visit(entry, index)` in file order, up to the first failure.
VynStatus forEachEntry(const Zelcs& container, const auto& visit) {
    VynStatus status = VYN_OK;
    const auto visitAll = [&](const auto& entries, std::int32_t& index) {
        for (const auto& entry : entries) {
            if (!vynFailed(status)) status = visit(entry, index++);
        }
    };
    std::int32_t roomIndex = 0;
    std::int32_t headphoneEqIndex = 0;
    for (const auto& model : container.model()) {
        visitAll(model.rooms(), roomIndex);
        visitAll(model.headphones(), headphoneEqIndex);
    }
    return status;
}

VynRmMode modeThatSelects(const roomModel& /*room*/) { return VynRmMode::kSelectRoom; }
VynRmMode modeThatSelects(const headphoneEq& /*eq*/) { return VynRmMode::kSelectHeadphoneEq; }

VynStatus buildBlob(const roomModel& room, std::int32_t sampleRate, VynRmBlob& blob) {
    blob = VynRmBlob(vyn_rm_zelcsRoomBlobSize(room, sampleRate));
    return vynFailed(vyn_rm_zelcsFillRoomBlob(room, blob, sampleRate)) ? VYN_ERR_STATE : VYN_OK;
}

VynStatus buildBlob(const headphoneEq& eq, std::int32_t sampleRate, VynRmBlob& blob) {
    blob = VynRmBlob(vyn_rm_zelcsHeadphoneEqBlobSize(eq, sampleRate));
    if (vynFailed(vyn_rm_zelcsFillHeadphoneEqBlob(eq, blob, sampleRate))) return VYN_ERR_STATE;

    // There was room for the whole table, but the blob ends with the taps that were kept.
    HeadphoneEqBlob header;
    std::memcpy(&header, blob.data(), sizeof header);
    blob.resize(static_cast<std::size_t>(headphoneEqBlobSize(header.length)));
    return VYN_OK;
}

template <class Entry>
EntrySummary summarise(const Entry& entry, std::int32_t index, std::int32_t sampleRate) {
    EntrySummary summary{.kind = EntrySummary::Kind::kHeadphoneEq,
                         .index = static_cast<std::uint32_t>(index),
                         .name = entry.name().c_str(),
                         .uuidText = entry.uuid().c_str(),  // NOLINT(*-string-cstr): shown up to its first 0.
                         .channelMask = 0,
                         .blobBytes = std::nullopt,
                         .extRefType = entry.exttype(),
                         .extRef = entry.exttype() == zel::pb::model::NONE ? "" : entry.extref().c_str()};
    if constexpr (std::is_same_v<Entry, roomModel>) {
        summary.kind = EntrySummary::Kind::kRoom;
        summary.channelMask = entry.channelmask();
        summary.blobBytes = vyn_rm_zelcsRoomBlobSize(entry, sampleRate);
    }
    return summary;
}

VynStatus show(const Zelcs& container, std::int32_t sampleRate) {
    return forEachEntry(container, [&](const auto& entry, std::int32_t index) {
        showEntry(summarise(entry, index, sampleRate));
        return VYN_OK;
    });
}

VynStatus dump(const Zelcs& container, const char* path, std::int32_t sampleRate) {
    SourceDump source(std::string("ZELCS file ") + path);
    if (vynFailed(source.status())) return source.status();
    return forEachEntry(container, [&](const auto& entry, std::int32_t index) {
        VynRmBlob blob;
        if (const VynStatus status = buildBlob(entry, sampleRate, blob); vynFailed(status)) return status;
        source.add(summarise(entry, index, sampleRate), blob);
        return source.status();
    });
}

}  // namespace

VynStatus vyn_rm_processZelcs(const char* path, VynRmMode mode, const char* uuidText, std::int32_t index,
                              VynRmBlob& out, std::int32_t sampleRate) {
    Zelcs container;
    if (const VynStatus status = readContainer(path, container); vynFailed(status)) return status;
    if (mode == VynRmMode::kShow) return show(container, sampleRate);
    if (mode == VynRmMode::kDump) return dump(container, path, sampleRate);

    return forEachEntry(container, [&](const auto& entry, std::int32_t entryIndex) {
        const bool matches = uuidText ? entry.uuid() == uuidText : entryIndex == index;
        return matches && mode == modeThatSelects(entry) ? buildBlob(entry, sampleRate, out) : VYN_OK;
    });
}

}  // namespace orv
