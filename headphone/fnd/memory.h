// Where the engine's records get their memory: from an allocator, or carved out of one block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

/// All that the engine asks of a caller's memory.
inline constexpr std::size_t kVynAlignment = 4;

struct VynAllocator {
    void* (*alloc)(std::uint32_t size, std::uint32_t reserved, void* context);  ///< `reserved` is always 0.
    void (*free)(void* pointer, void* context);
    void* context;
};

struct VynBumpArena {
    std::byte* next;
    std::size_t remaining;
};

/// The next `size` bytes of the arena, from a 4-byte boundary; null when they do not fit.
void* vyn_bumpAlloc(std::uint32_t size, std::uint32_t reserved, VynBumpArena* arena);

inline bool isWordAligned(const void* address) {
    return reinterpret_cast<std::uintptr_t>(address) % kVynAlignment == 0;
}

/// The first address from this one on that is a multiple of `alignment`.
template <class T>
T* alignedAt(void* address, std::size_t alignment = alignof(T)) {
    const std::size_t padding = -reinterpret_cast<std::uintptr_t>(address) % alignment;
    return reinterpret_cast<T*>(static_cast<std::byte*>(address) + padding);
}

}  // namespace orv
