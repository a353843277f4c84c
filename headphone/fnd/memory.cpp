/*
 * Hands out one block of memory from front to back.
 */
#include "fnd/memory.h"

namespace orv {

void* vyn_bumpAlloc(std::uint32_t size, std::uint32_t /*reserved*/, VynBumpArena* arena) {
    auto* block = alignedAt<std::byte>(arena->next, kVynAlignment);
    const auto padding = static_cast<std::size_t>(block - arena->next);
    // Comparing the padding first keeps the unsigned subtraction from wrapping.
    if (padding > arena->remaining || size > arena->remaining - padding) return nullptr;
    arena->next = block + size;
    arena->remaining -= padding + size;
    return block;
}

}  // namespace orv
