// Plans and their registry.

#include <array>
#include <bit>
#include <new>

#include "orv_common/version.h"
#include "orv_fft/fft.h"
#include "orv_fft/fft_twiddles.h"

namespace orv {
namespace {

constexpr int kRegistrySlots = 10;
constexpr FftPlanKey kReal128{128, kFftKindReal};

/// Filled from the front and never emptied.
constinit std::array<const FftPlan*, kRegistrySlots> registry{};
constinit int registeredCount = 0;

const FftPlan* lookUp(const FftPlanKey& key) {
    for (int slot = 0; slot < registeredCount; ++slot) {
        if (registry[slot]->n == key.n && registry[slot]->kind == key.kind) return registry[slot];
    }
    return nullptr;
}

/// An index is reversed by reversing each half of its bits and exchanging the halves.
void listSwaps(std::uint16_t* pairs, const std::uint16_t* reversed, int lowValues) {
    for (int low = 1; low < lowValues; ++low) {
        for (int high = 0; high < reversed[low]; ++high) {
            *pairs++ = high * lowValues + low;
            *pairs++ = reversed[low] * lowValues + reversed[high];
        }
    }
}

/// Lives beside the lookup, so that a linker which keeps the one keeps the other.
struct LoadTimePlan {
    LoadTimePlan() noexcept { orv_fft_registerPlan128(block.data()); }

    std::array<std::byte, fftPlanBlockBytes(kReal128.n)> block{};
} loadTimePlan;

}  // namespace

void orv_fft_buildBitReverseTable(std::uint16_t* table, int bits) {
    table[0] = 0;
    for (int size = 1; bits > 0; --bits, size *= 2) {
        for (int i = 0; i < size; ++i) {
            table[i] *= 2;
            table[size + i] = table[i] + 1;
        }
    }
}

FftPlan* orv_fft_createPlan(void* block, std::uint32_t n) {
    if (!block || !std::has_single_bit(n) || !inRange(n, kFftMinLength, kFftMaxLength)) return nullptr;
    const int bits = std::countr_zero(n);
    const int highBits = (bits + 1) / 2;
    const std::uint32_t pairCount = (n - (1u << highBits)) / 2;

    std::byte* record = alignUp(block);
    auto* tables = reinterpret_cast<std::uint16_t*>(record + sizeof(FftPlan));
    std::uint16_t* pairs = tables + kFftSwapHeaderWords;
    std::uint16_t* reversed = pairs + 2 * pairCount;
    tables[0] = pairCount;
    tables[1] = 0;
    orv_fft_buildBitReverseTable(reversed, highBits);
    listSwaps(pairs, reversed, 1 << (bits - highBits));

    // Asking now computes the twiddles, which no transform should have to wait for.
    fftTwiddles();
    return new (record) FftPlan{.tables = tables, .n = n};
}

DspStatus orv_fft_registerPlan128(void* block) {
    if (lookUp(kReal128)) return kDspOk;
    if (registeredCount == kRegistrySlots) return kDspUnsupported;
    FftPlan* plan = orv_fft_createPlan(block, kReal128.n);
    if (!plan) return kDspNoMemory;
    plan->kind = kReal128.kind;
    registry[registeredCount++] = plan;
    return kDspOk;
}

DspStatus orv_fft_findPlan(FftPlan** out, void* workspace, const FftPlanKey* key) {
    *out = nullptr;
    const FftPlan* plan = lookUp(*key);
    if (!plan) return kDspNoFftPlan;
    if (!workspace) return kDspNoMemory;
    *out = new (alignUp(workspace)) FftPlan(*plan);
    return kDspOk;
}

std::uint8_t orv_fft_getVersion(std::int32_t index) { return versionByte({2, 0, 0, 0}, index); }

}  // namespace orv
