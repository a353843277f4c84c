/*
 * Turns the parser's reads into callback calls and keeps one status for the whole parser call.
 * Both `view` and `copy` check the range against the claimed file size, then fetch through
 * `deliver`. A false result means stop, with the reason in `m_status`.
 */
#include "rooms/hpc_reader.h"

#include <algorithm>

namespace orv {
namespace {

VynStatus toVynStatus(HpcReadStatus status) {
    switch (status) {
    case HpcReadStatus::kOk: return VYN_OK;
    case HpcReadStatus::kWarning: return VYN_WARN_READ_STATUS;
    case HpcReadStatus::kPastEnd: return VYN_ERR_TRUNCATED;
    case HpcReadStatus::kFailed:
    case HpcReadStatus::kUnreadable: return VYN_ERR_READ_FAILED;
    }
    // Reached by a callback value outside the enumeration.
    return VYN_ERR_UNSUPPORTED;
}

}  // namespace

bool HpcReader::view(std::uint64_t offset, std::uint32_t length, HpcBytes& bytes) {
    bytes = {};
    if (!fitsFile(offset, length)) return false;
    // An empty view never reaches the callback, because `deliver` counts zero bytes as a failure.
    return length == 0 ||
           (deliver(offset, length, bytes) && require(bytes.size() == length, VYN_ERR_TRUNCATED));
}

bool HpcReader::copy(std::uint64_t offset, std::uint32_t length, void* out) {
    if (!fitsFile(offset, length)) return false;
    // If 100 bytes are wanted and 60 arrive, the next pass asks for 40 at `offset + 60`.
    for (std::uint32_t done = 0; done < length;) {
        HpcBytes bytes;
        if (!deliver(offset + done, length - done, bytes)) return false;
        std::ranges::copy(bytes, static_cast<std::uint8_t*>(out) + done);
        done += static_cast<std::uint32_t>(bytes.size());
    }
    return true;
}

// A size of 0 means that the header is still unread, so nothing is refused yet.
bool HpcReader::fitsFile(std::uint64_t offset, std::uint32_t length) {
    return require(m_parser.fileSize == 0 || offset + length <= m_parser.fileSize, VYN_ERR_TRUNCATED);
}

/// Succeeds with at least one byte, and never with more than were asked for.
bool HpcReader::deliver(std::uint64_t offset, std::uint32_t length, HpcBytes& bytes) {
    const std::uint8_t* data = nullptr;
    // A callback that leaves this untouched counts as having delivered everything.
    std::uint32_t delivered = length;
    const VynStatus status = toVynStatus(m_parser.config.read(
        &data, &delivered, &m_parser, static_cast<std::uint32_t>(offset), length, m_parser.config.user));
    // Only a status other than OK is stored, so a warning outlasts later good reads.
    if (status != VYN_OK) m_status = status;
    if (vynFailed(status) || !require(data && delivered > 0, VYN_ERR_TRUNCATED)) return false;
    // A larger claim is cut to `length`, or `copy` would write past its buffer.
    bytes = {data, std::min(delivered, length)};
    return true;
}

}  // namespace orv
