// What the layer tells about a file: the listing on standard output and the dump as C source.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "regular_file.h"
#include "rooms/reading.h"

namespace orv {

/// A room or a headphone EQ, of either file format.
struct EntrySummary {
    enum class Kind { kRoom, kHeadphoneEq };

    Kind kind;
    std::uint32_t index;
    const char* name;
    std::string uuidText;
    std::uint32_t channelMask;               ///< Of a room.
    std::optional<std::uint32_t> blobBytes;  ///< Not told for the EQs of a container.
    int extRefType;
    const char* extRef;  ///< As it is to be shown.
};

/// Writes to standard output at once.
void printMessage(const std::string& text);

/// Prints the entry's lines of the listing.
void showEntry(const EntrySummary& entry);

/// The most that one dump writes. Any number of RIFF records may point at the same data, so that a
/// small file could otherwise fill a disk.
inline constexpr std::uint64_t kMaxDumpBytes = std::uint64_t{256} << 20;

/// The file "zel-vyn-rmtable.c" in the current directory: for each entry two comments and its blob as
/// an array of 16-bit words. It compiles whatever texts the entries hold. A second dump waits until
/// the first is destroyed.
class SourceDump {
public:
    /// Replaces the file. `origin` is the first comment of every entry.
    explicit SourceDump(const std::string& origin, std::uint64_t maxBytes = kMaxDumpBytes);

    /// `VYN_ERR_OPEN_FAILED` when the file did not open or could not be written, and
    /// `VYN_ERR_MEMORY_SIZE` when an entry would have taken it past `maxBytes`: it then ends with the
    /// entry before. Either ends the dump.
    [[nodiscard]] VynStatus status() const { return m_status; }

    void add(const EntrySummary& entry, const VynRmBlob& blob);

private:
    std::string uniqueArrayName(const EntrySummary& entry);
    void write(std::string_view text);
    void writeWords(const VynRmBlob& blob);

    std::lock_guard<std::mutex> m_turn;
    RegularFile m_file;
    std::string m_originComment;
    std::unordered_map<std::string, int> m_nameUses;
    std::uint64_t m_bytesLeft;
    VynStatus m_status = VYN_OK;
};

}  // namespace orv
