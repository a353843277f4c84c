// The reads of one parser call.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "rooms/hpc_parser.h"

namespace orv {

using HpcBytes = std::span<const std::uint8_t>;

struct HpcFourCc {
    std::array<char, 4> characters;

    bool operator==(std::string_view id) const { return id == std::string_view(characters.data(), 4); }
};

struct HpcChunkHeader {
    HpcFourCc id;
    std::uint32_t size;  ///< Of the payload that follows.
};

/// Every step tells whether to go on; `status` is what the call then answers. Offsets have 64 bits,
/// so that adding a file's numbers to them cannot wrap round.
class HpcReader {
public:
    explicit HpcReader(HpcParser& parser) : m_parser(parser) {}

    /// The bytes where the callback keeps them, which must deliver them all at once.
    bool view(std::uint64_t offset, std::uint32_t length, HpcBytes& bytes);

    /// A copy, gathered from as many deliveries as it takes.
    bool copy(std::uint64_t offset, std::uint32_t length, void* out);

    template <class Header>
    bool readHeader(std::uint64_t offset, Header& header) {
        HpcBytes bytes;
        if (!view(offset, sizeof header, bytes)) return false;
        std::memcpy(&header, bytes.data(), sizeof header);
        return true;
    }

    bool require(bool condition, VynStatus failure) {
        if (!condition) m_status = failure;
        return condition;
    }

    [[nodiscard]] VynStatus status() const { return m_status; }

private:
    bool fitsFile(std::uint64_t offset, std::uint32_t length);
    bool deliver(std::uint64_t offset, std::uint32_t length, HpcBytes& bytes);

    HpcParser& m_parser;
    VynStatus m_status = VYN_OK;
};

}  // namespace orv
