// Where the engine's records get their memory: from an allocator, or carved out of one block.
#pragma once

#include <algorithm>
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

inline bool isAligned(const void* address, std::size_t alignment = kVynAlignment) {
    return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
}

/// The first address from this one on that is a multiple of `alignment`.
template <class T>
T* alignedAt(void* address, std::size_t alignment = alignof(T)) {
    const std::size_t padding = -reinterpret_cast<std::uintptr_t>(address) % alignment;
    return reinterpret_cast<T*>(static_cast<std::byte*>(address) + padding);
}

/// The alignment at which the widest vectors load fastest. No kernel depends on it.
inline constexpr std::size_t kVynVectorAlignment = 32;

/// What it takes to find `bytes` at the given alignment in memory that is only 4-byte aligned.
constexpr std::uint32_t paddedSize(std::size_t bytes, std::size_t alignment) {
    const std::size_t words = (bytes + kVynAlignment - 1) / kVynAlignment;
    return static_cast<std::uint32_t>(words * kVynAlignment + std::max(alignment, kVynAlignment) -
                                      kVynAlignment);
}

/// Takes `paddedSize` bytes from the arena; null when they do not fit.
template <class T>
T* carve(VynBumpArena& arena, std::size_t bytes, std::size_t alignment = alignof(T)) {
    void* block = vyn_bumpAlloc(paddedSize(bytes, alignment), 0, &arena);
    return block ? alignedAt<T>(block, alignment) : nullptr;
}

/// What is left of a block of `size` bytes behind the record at its start.
template <class Record>
VynBumpArena arenaBehind(Record* record, std::size_t size) {
    return {reinterpret_cast<std::byte*>(record + 1), size - sizeof(Record)};
}

}  // namespace orv
