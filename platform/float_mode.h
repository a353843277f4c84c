// The processor's floating-point mode while audio is processed.
#pragma once

#include <cstdint>

namespace orv {

/// The calling thread's floating-point control word; 0 on a processor whose word is left alone.
std::uint64_t currentFloatMode() noexcept;

/// For its lifetime the calling thread flushes subnormal numbers to zero, which keeps decaying
/// filters fast and their tails clean. It also rounds to nearest and traps nothing, whatever the
/// host had chosen. The host's mode comes back at the end.
class FlushToZeroGuard {
public:
    FlushToZeroGuard() noexcept;
    ~FlushToZeroGuard();
    FlushToZeroGuard(const FlushToZeroGuard&) = delete;
    FlushToZeroGuard& operator=(const FlushToZeroGuard&) = delete;

private:
    std::uint64_t m_hostMode;
};

}  // namespace orv
