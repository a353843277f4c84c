// Speaker positions. Channels always travel in the order of their mask bits.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace orv {

/// Bit n stands for position n.
using VynChannelMask = std::uint64_t;

// clang-format off
enum class VynSpeaker {
    kC,  kL,   kR,   kLs,  kRs,   kLfe1, kCs,  kLsr, kRsr, kLss, kRss,
    kLc, kRc,  kLh,  kCh,  kRh,   kLfe2, kLw,  kRw,  kOh,  kLhs, kRhs,
    kChr, kLhr, kRhr, kClf, kLlf, kRlf,  kLts, kRts, kLsd, kRsd, kMic0,
};

inline constexpr std::array<const char*, 33> kVynSpeakerNames{
    "C",   "L",   "R",   "Ls",  "Rs",  "LFE1", "Cs",  "Lsr", "Rsr", "Lss", "Rss",
    "Lc",  "Rc",  "Lh",  "Ch",  "Rh",  "LFE2", "Lw",  "Rw",  "Oh",  "Lhs", "Rhs",
    "Chr", "Lhr", "Rhr", "Clf", "Llf", "Rlf",  "Lts", "Rts", "Lsd", "Rsd", "Mic0",
};
// clang-format on

constexpr VynChannelMask maskOf(auto... speakers) {
    return ((VynChannelMask{1} << static_cast<int>(speakers)) | ...);
}

constexpr bool holds(VynChannelMask mask, VynSpeaker speaker) { return (mask & maskOf(speaker)) != 0; }
constexpr int channelCount(VynChannelMask mask) { return std::popcount(mask); }

inline constexpr VynChannelMask kVynLayout2_0 = 0x6;
inline constexpr VynChannelMask kVynLayout5_0 = 0x1f;
inline constexpr VynChannelMask kVynLayout5_1 = 0x3f;
inline constexpr VynChannelMask kVynLayout7_1 = 0x7a7;       ///< C, L, R, LFE1, Lsr, Rsr, Lss, Rss
inline constexpr VynChannelMask kVynLayout11_1 = 0x180a7a7;  ///< 7.1 and Lh, Rh, Lhr, Rhr
inline constexpr VynChannelMask kVynLayout13_1 = 0x186a7a7;  ///< 11.1 and Lw, Rw

}  // namespace orv
