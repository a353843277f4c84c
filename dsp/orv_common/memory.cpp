/*
 * Hands out aligned blocks, by advancing a cursor through the workspace or else by asking the
 * allocator for each one. Typed requests pass a size check first, and a null block sets the
 * status.
 */
#include "orv_common/memory.h"

#include <limits>

namespace orv {

void* DspMemory::lend(std::uint32_t size, std::uint32_t /*reserved*/, void* self) {
    // The sub-object asks for room to align its block, but what it gets here is aligned already.
    return static_cast<DspMemory*>(self)->takeBytes(size - kDspAlignment);
}

std::byte* DspMemory::take(std::size_t count, std::size_t elementBytes, std::size_t headerBytes) {
    constexpr std::size_t kMaxBlockBytes = std::numeric_limits<std::uint32_t>::max() - kDspAlignment;
    // Dividing the limit avoids overflow in the product, and the limit leaves room for the padding
    // `takeBytes` adds.
    const bool fits = count <= (kMaxBlockBytes - headerBytes) / elementBytes;
    std::byte* block = fits ? takeBytes(headerBytes + count * elementBytes) : nullptr;
    if (!block) note(kDspNoMemory);
    return block;
}

std::byte* DspMemory::takeBytes(std::size_t bytes) {
    if (m_workspace) {
        std::byte* block = alignUp(m_workspace);
        m_workspace = block + bytes;
        return block;
    }
    if (!m_allocator) return nullptr;
    void* block = m_allocator(static_cast<std::uint32_t>(bytes + kDspAlignment), 0, m_user);
    return block ? alignUp(block) : nullptr;
}

void DspMemory::note(DspStatus status) {
    if (!failed()) m_status = status;
}

}  // namespace orv
