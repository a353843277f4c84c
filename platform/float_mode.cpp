/*
 * Reads and replaces the calling thread's floating-point control word: MXCSR with SSE2, FPCR on
 * 64-bit ARM, nothing elsewhere. The guard saves the whole word, writes a fixed one and puts the
 * saved one back, so guards can be nested on one thread.
 */
#include "float_mode.h"

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace orv {
namespace {

#if defined(__SSE2__)

// Flush-to-zero covers results alone; this bit makes subnormal operands count as zero too.
constexpr std::uint64_t kDenormalsAreZero = 0x0040;
// Replaces the whole register: the rounding bits stay 0, which means to nearest.
constexpr std::uint64_t kAudioMode = _MM_MASK_MASK | _MM_FLUSH_ZERO_ON | kDenormalsAreZero;

std::uint64_t readMode() { return _mm_getcsr(); }
void writeMode(std::uint64_t mode) { _mm_setcsr(static_cast<unsigned>(mode)); }

#elif defined(__aarch64__)

constexpr std::uint64_t kAudioMode = 1 << 24;  // The FZ bit.

std::uint64_t readMode() {
    std::uint64_t mode;
    asm volatile("mrs %0, fpcr" : "=r"(mode));
    return mode;
}

void writeMode(std::uint64_t mode) { asm volatile("msr fpcr, %0" : : "r"(mode)); }

#else

constexpr std::uint64_t kAudioMode = 0;

std::uint64_t readMode() { return 0; }
void writeMode(std::uint64_t) {}

#endif

}  // namespace

std::uint64_t currentFloatMode() noexcept { return readMode(); }

FlushToZeroGuard::FlushToZeroGuard() noexcept : m_hostMode(readMode()) { writeMode(kAudioMode); }

FlushToZeroGuard::~FlushToZeroGuard() { writeMode(m_hostMode); }

}  // namespace orv
