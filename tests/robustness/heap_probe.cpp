// The linker sends this program's calls of malloc, calloc and free here, and new and delete are
// replaced by versions that use them.

#include "heap_probe.h"

#include <cstdlib>
#include <new>

namespace orv::test {
namespace {

// Not thread_local, which MinGW implements on the heap. A probed test runs no other thread.
HeapProbe* g_probe = nullptr;

constexpr std::size_t kLargeBlock = 4096;

bool mayAllocate(bool canFail) {
    if (!g_probe) return true;
    ++g_probe->calls;
    if (!canFail) return true;
    g_probe->refused |= g_probe->allocationsLeft-- <= 0;
    return !g_probe->refused;
}

}  // namespace

HeapProbe::HeapProbe(int allowed) : allocationsLeft(allowed) { g_probe = this; }
HeapProbe::~HeapProbe() { g_probe = nullptr; }

extern "C" {

void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void __real_free(void* block);

// The runtime needs small blocks in order to throw, so of the C allocations only the large ones fail.
void* __wrap_malloc(std::size_t size) {
    return mayAllocate(size >= kLargeBlock) ? __real_malloc(size) : nullptr;
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
    return mayAllocate(count * size >= kLargeBlock) ? __real_calloc(count, size) : nullptr;
}

void __wrap_free(void* block) {
    if (g_probe && block) ++g_probe->calls;
    __real_free(block);
}

// The protobuf runtime loses the message that it was adding to a list when that list cannot grow.
[[gnu::visibility("default")]] const char* __lsan_default_suppressions() {
    return "leak:Arena::CreateMaybeMessage";
}

}  // extern "C"
}  // namespace orv::test

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return orv::test::mayAllocate(true) ? orv::test::__real_malloc(size ? size : 1) : nullptr;
}

void* operator new(std::size_t size) {
    if (void* block = operator new(size, std::nothrow)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { orv::test::__wrap_free(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
