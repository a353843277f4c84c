// Where components get their memory. They never free it: every block stays with the owner of the
// allocator or workspace, so component records need no destructor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "orv_common/types.h"

namespace orv {

/// Returns `size` bytes or null. `reserved` is always 0; `user` names the owner of the block.
using DspAllocator = void* (*)(std::uint32_t size, std::uint32_t reserved, void* user);

inline constexpr std::size_t kDspAlignment = 8;

inline std::byte* alignUp(void* address) {
    const std::size_t padding = -reinterpret_cast<std::uintptr_t>(address) % kDspAlignment;
    return static_cast<std::byte*>(address) + padding;
}

/// The first usable float of a caller's scratch area. Scratch sizes in floats count from here.
inline float* scratchFloats(void* scratch) { return reinterpret_cast<float*>(alignUp(scratch)); }

/// The memory of one create call: carved from the workspace when there is one, otherwise requested
/// block by block from the allocator. A failed request gives null and is remembered, so a create
/// function asks for everything it needs and then looks at `status` once.
class DspMemory {
public:
    DspMemory(void* workspace, DspAllocator allocator, void* user)
        : m_workspace(workspace), m_allocator(allocator), m_user(user) {}

    /// One block of `count` value-initialised records.
    template <class T>
    T* make(std::size_t count = 1) {
        return construct<T>(take(count, sizeof(T)), count);
    }

    /// One block holding a record and, directly behind it, `count` elements that `tail` is pointed at.
    template <class T, class Element>
    T* makeWithTail(Element* T::*tail, std::size_t count) {
        std::byte* block = take(count, sizeof(Element), sizeof(T));
        T* record = construct<T>(block, 1);
        if (record) record->*tail = construct<Element>(block + sizeof(T), count);
        return record;
    }

    /// A sub-object built by its own create function out of this same memory.
    template <class T, class... Parameters, class... Arguments>
    T* create(DspStatus (*createFunction)(T**, void*, DspAllocator, void*, Parameters...),
              Arguments... arguments) {
        T* object = nullptr;
        note(createFunction(&object, nullptr, &DspMemory::lend, this, arguments...));
        return object;
    }

    /// The first failure so far, or `kDspOk`.
    [[nodiscard]] DspStatus status() const { return m_status; }
    [[nodiscard]] bool failed() const { return m_status != kDspOk; }

private:
    template <class T>
    static T* construct(std::byte* block, std::size_t count) {
        static_assert(alignof(T) <= kDspAlignment && std::is_trivially_destructible_v<T>);
        auto* records = reinterpret_cast<T*>(block);
        if (records) std::uninitialized_value_construct_n(records, count);
        return records;
    }

    static void* lend(std::uint32_t size, std::uint32_t reserved, void* self);
    std::byte* take(std::size_t count, std::size_t elementBytes, std::size_t headerBytes = 0);
    std::byte* takeBytes(std::size_t bytes);
    void note(DspStatus status);

    void* m_workspace;
    DspAllocator m_allocator;
    void* m_user;
    DspStatus m_status = kDspOk;
};

}  // namespace orv
