// The real FFT: plans for 32 to 4096 points, a library-wide registry of them, and both transforms.
//
// A spectrum is packed into as many floats as the signal has samples. For X[m] = sum x[t] e^(-2 pi i m t / n)
// it holds Re X[m] / n at m = 0 .. n/2 and -Im X[m] / n at n - m. The inverse scales nothing.
//
// The transforms work in the output buffer alone, so threads may share a plan. The registry is written
// while the library loads and then holds the 128-point plan.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orv_common/memory.h"
#include "orv_common/types.h"

namespace orv {

inline constexpr std::uint32_t kFftMinLength = 32;
inline constexpr std::uint32_t kFftMaxLength = 4096;
inline constexpr std::uint32_t kFftKindReal = 1;
inline constexpr int kFftSwapHeaderWords = 2;

struct FftPlan {
    /// The number of pairs, a zero, then the pairs of positions that bit reversal exchanges.
    const std::uint16_t* tables = nullptr;
    std::uint32_t reserved = 0;
    std::uint32_t n = 0;
    void* work = nullptr;    ///< Power-of-two lengths need none.
    std::uint32_t kind = 0;  ///< Set by registration.
};

struct FftPlanKey {
    std::uint32_t n;
    std::uint32_t kind;
};

/// Enough for a plan of `n` points at any alignment.
constexpr std::size_t fftPlanBlockBytes(std::uint32_t n) {
    return kDspAlignment + sizeof(FftPlan) + (kFftSwapHeaderWords + n) * sizeof(std::uint16_t);
}

/// Fills `table` with the 2^bits reversals of 0, 1, 2 and so on.
void orv_fft_buildBitReverseTable(std::uint16_t* table, int bits);

/// Builds a plan and its tables in `block`. Null without a block, or unless `n` is a power of two
/// from 32 to 4096.
FftPlan* orv_fft_createPlan(void* block, std::uint32_t n);

/// Builds the 128-point real plan in `block`, which must last, unless one is registered already.
/// `kDspUnsupported` when the registry is full.
DspStatus orv_fft_registerPlan128(void* block);

/// Copies a registered plan into `workspace`: `kDspNoMemory` without one, `kDspNoFftPlan` without a match.
DspStatus orv_fft_findPlan(FftPlan** out, void* workspace, const FftPlanKey* key);

void orv_fft_forwardPow2(const FftPlan* plan, float* buffer);
void orv_fft_inversePow2(const FftPlan* plan, float* buffer);

/// The same into `output`. Input and output may be the same buffer.
void orv_fft_forward(const FftPlan* plan, const float* input, float* output);
void orv_fft_inverse(const FftPlan* plan, const float* input, float* output);

std::uint8_t orv_fft_getVersion(std::int32_t index);

}  // namespace orv
