#include "rooms/report.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>

#include "engine/blobs.h"
#include "rooms/uuid_text.h"

namespace orv {
namespace {

constexpr const char* kDumpPath = "zel-vyn-rmtable.c";
constexpr std::size_t kWordsPerLine = 16;
constexpr std::size_t kUuidCharactersInName = 8;
constexpr std::string_view kLineStart = "\n   ";
constexpr std::string_view kArrayEnd = "\n};\n";

/// " 0x%04x," of one word.
using WordText = std::array<char, 8>;

WordText wordText(unsigned low, unsigned high) {
    return {' ', '0', 'x', hexDigit(high >> 4), hexDigit(high), hexDigit(low >> 4), hexDigit(low), ','};
}

/// What the words of an array and its end take in the file.
std::uint64_t arrayBodyBytes(std::size_t blobBytes) {
    const std::uint64_t words = blobBytes / kBlobWordBytes;
    const std::uint64_t lines = (words + kWordsPerLine - 1) / kWordsPerLine;
    return lines * kLineStart.size() + words * sizeof(WordText) + kArrayEnd.size();
}

std::mutex g_dumpMutex;

bool isRoom(const EntrySummary& entry) { return entry.kind == EntrySummary::Kind::kRoom; }

std::string headline(const EntrySummary& entry) {
    std::string text = (isRoom(entry) ? "Room " : "Headphone ") + std::to_string(entry.index) +
                       ": Name=" + entry.name + " UUID=" + entry.uuidText;
    if (isRoom(entry)) {
        std::array<char, 32> mask{};
        std::snprintf(mask.data(), mask.size(), " ChannelMask=0x%08x", entry.channelMask);
        text += mask.data();
    }
    if (entry.blobBytes) text += " Bytes=" + std::to_string(*entry.blobBytes);
    return text;
}

/// A comment that the text cannot end early: neither by a delimiter of its own, nor by one that is
/// spliced together across a line end.
std::string commentLine(const std::string& text) {
    std::string line = "/* ";
    for (const char character : text) {
        const bool isControl = static_cast<unsigned char>(character) < ' ' || character == '\x7f';
        const char previous = line.back();
        if ((previous == '*' && character == '/') || (previous == '/' && character == '*')) line += ' ';
        line += isControl ? '?' : character;
    }
    return line + " */\n";
}

bool fitsIdentifier(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

void printMessage(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void showEntry(const EntrySummary& entry) {
    // The first line ends with the size. A container's headphone EQ tells none, and readers of the listing
    // expect its reference type on the same line.
    const char* firstLineEnd = entry.blobBytes ? "\n" : "";
    printMessage(headline(entry) + firstLineEnd + "        extRefType=" + std::to_string(entry.extRefType) +
                 entry.extRef + "\n");
}

SourceDump::SourceDump(const std::string& origin, std::uint64_t maxBytes)
    : m_turn(g_dumpMutex),
      m_file(openRegularFile(kDumpPath, FileAccess::kReplace)),
      m_originComment(commentLine(origin)),
      m_bytesLeft(maxBytes) {
    if (!m_file.stream) m_status = VYN_ERR_OPEN_FAILED;
}

void SourceDump::add(const EntrySummary& entry, const VynRmBlob& blob) {
    if (vynFailed(m_status)) return;

    const std::string head = m_originComment + commentLine(headline(entry)) + "const unsigned short " +
                             uniqueArrayName(entry) + "[" + std::to_string(blob.size() / kBlobWordBytes) +
                             "] =\n{";
    const std::uint64_t bytes = head.size() + arrayBodyBytes(blob.size());
    if (bytes > m_bytesLeft) {
        m_status = VYN_ERR_MEMORY_SIZE;
        return;
    }
    m_bytesLeft -= bytes;

    write(head);
    writeWords(blob);
    write(kArrayEnd);
    if (std::fflush(m_file.stream.get()) != 0 || std::ferror(m_file.stream.get())) {
        m_status = VYN_ERR_OPEN_FAILED;
    }
}

/// Entries whose UUIDs begin alike get _2, _3 and so on.
std::string SourceDump::uniqueArrayName(const EntrySummary& entry) {
    std::string start = entry.uuidText.substr(0, kUuidCharactersInName);
    std::ranges::replace_if(start, std::not_fn(fitsIdentifier), '_');
    std::string name = (isRoom(entry) ? "room_0x" : "headphone_0x") + start;
    for (int uses = ++m_nameUses[name]; uses > 1; uses = ++m_nameUses[name]) {
        name.append("_").append(std::to_string(uses));
    }
    return name;
}

void SourceDump::write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), m_file.stream.get());
}

// Formatted by hand: a blob can have tens of millions of words.
void SourceDump::writeWords(const VynRmBlob& blob) {
    constexpr std::size_t kLineBytes = kWordsPerLine * kBlobWordBytes;
    std::string line;
    for (std::size_t start = 0; start < blob.size(); start += kLineBytes) {
        line = kLineStart;
        for (std::size_t at = start; at < std::min(start + kLineBytes, blob.size()); at += kBlobWordBytes) {
            const WordText text = wordText(blob[at], blob[at + 1]);
            line.append(text.data(), text.size());
        }
        write(line);
    }
}

}  // namespace orv
