// The core's memory and lifetime.

#include "engine/core.h"

#include <algorithm>
#include <new>

#include "fnd/integer_math.h"
#include "fnd/vector_ops.h"

namespace orv {
namespace {

/// Between these block sizes the transforms work, and no size comes near 32 bits.
constexpr std::uint32_t kMinBlockSize = kVynMinFftSize / 2;
constexpr std::uint32_t kMaxBlockSize = kVynMaxFilterLength;

VynStatus checkBuildable(const VynCreateConfig* config) {
    // This also refuses a null pointer, so it must come before the block size is read.
    if (const VynStatus status = vyn_validateConfig(config)) return status;
    return config->blockSize < kMinBlockSize || config->blockSize > kMaxBlockSize ? VYN_ERR_UNSUPPORTED_SIZE
                                                                                  : VYN_OK;
}

/// The EQ fits one partition. That is a power of two long, so its sub-blocks cover the whole block.
struct Dimensions {
    // With a block of 512, an EQ limit of 1000 taps is cut to 512. A limit of 100 stays as it is
    // and gets a sub-block of 128, unless the smallest block is larger.
    explicit Dimensions(const VynCreateConfig& config)
        : brirFilters(kVynEars * config.maxChannelPairs),
          brirTaps(config.maxBrirLength),
          block(fnd_nextPow2(config.blockSize)),
          hpeqTaps(std::min(config.maxHpeqLength, config.blockSize)),
          hpeqBlock(std::max(fnd_nextPow2(hpeqTaps), kMinBlockSize)) {}

    // Members are initialised in the order of this line, and `hpeqBlock` is computed from
    // `hpeqTaps`, which must stay ahead of it.
    std::uint32_t brirFilters, brirTaps, block, hpeqTaps, hpeqBlock;
};

/// The one list of the parts. `visit` gets each part's pointer, its size in bytes and a function
/// that builds it once the pointer is set.
void forEachPart(VynCoreParts& parts, const Dimensions& size, auto visit) {
    const auto filter = [&](VynConvFilter*& part, std::uint32_t taps, std::uint32_t block) {
        visit(part, vyn_conv_filterSize(taps, block, VynCore::kStorage),
              [&] { return vyn_conv_createFilter(part, taps, block, VynCore::kStorage); });
    };
    const auto ring = [&](VynConvRing*& part, std::uint32_t taps, std::uint32_t block) {
        visit(part, vyn_conv_fdlSize(taps, block), [&] { return vyn_conv_initFdl(part, taps, block); });
    };
    const auto transform = [&](VynFft*& part, std::array<float*, kVynEars>& overlaps, std::uint32_t block) {
        // Twice the block matches the `fftSize` of filters and rings, because both block sizes are
        // already powers of two.
        visit(part, vyn_fft_stateSize(2 * block), [&] { return vyn_fft_init(part, 2 * block); });
        // An overlap needs no building; the flush at the end of `build` zeroes it.
        for (float*& overlap : overlaps) visit(overlap, block * sizeof(float), [] { return VYN_OK; });
    };

    // Only the configured pairs get filters. The pointers beyond them stay null, which
    // `vyn_core_release` has to expect.
    for (auto*& part : std::span(parts.brirFilters).first(size.brirFilters)) {
        filter(part, size.brirTaps, size.block);
    }
    for (auto*& part : parts.brirRings) ring(part, size.brirTaps, size.block);
    for (auto*& part : parts.hpeqFilters) filter(part, size.hpeqTaps, size.hpeqBlock);
    ring(parts.hpeqRing, size.hpeqTaps, size.hpeqBlock);
    transform(parts.blockFft, parts.brirOverlaps, size.block);
    transform(parts.hpeqFft, parts.hpeqOverlaps, size.hpeqBlock);
    visit(parts.reverb, vyn_reverb_stateSize(), [&] {
        vyn_reverb_init(&parts.reverb, parts.reverb);
        return VYN_OK;
    });
}

template <class T>
VynStatus takeBlock(const VynAllocator& allocator, VynCoreBlocks& blocks, T*& part, std::size_t bytes) {
    // The padding must match what `vyn_core_getMemorySize` adds up, or the arena would not last
    // for all parts.
    void* block = allocator.alloc(paddedSize(bytes, kVynVectorAlignment), 0, allocator.context);
    if (!block) return VYN_ERR_NO_MEMORY;
    // Noted before the alignment is checked, so that a misaligned block is given back too.
    blocks.addresses[blocks.count++] = block;
    part = alignedAt<T>(block, kVynVectorAlignment);
    return isAligned(block) ? VYN_OK : VYN_ERR_ALIGNMENT;
}

/// Takes the list by value, because it lies in one of the blocks.
void freeBlocks(VynCoreBlocks blocks, const VynAllocator& allocator) {
    while (blocks.count > 0) allocator.free(blocks.addresses[--blocks.count], allocator.context);
}

VynAllocator allocatorOver(VynBumpArena& arena) {
    const auto alloc = [](std::uint32_t size, std::uint32_t reserved, void* context) {
        return vyn_bumpAlloc(size, reserved, static_cast<VynBumpArena*>(context));
    };
    // Freeing does nothing because the memory belongs to the caller. The arena is only pointed to,
    // so this allocator must not outlive it.
    return {alloc, [](void*, void*) {}, &arena};
}

// Takes the core's block first, then a block for each part. Until all of them stand, the pointers
// and the list of blocks are kept in local variables, because the core itself is constructed only
// after that.
VynStatus build(VynCore** out, const VynAllocator& allocator, const VynCreateConfig& config) {
    VynCoreBlocks blocks;
    VynCoreParts parts;
    VynCore* core = nullptr;
    VynStatus status = takeBlock(allocator, blocks, core, sizeof(VynCore));
    forEachPart(parts, Dimensions(config), [&](auto*& part, std::size_t bytes, auto buildPart) {
        // After the first failure the status stays set, so the remaining parts are neither
        // allocated nor built.
        if (status == VYN_OK) status = takeBlock(allocator, blocks, part, bytes);
        if (status == VYN_OK) status = buildPart();
    });
    if (status != VYN_OK) {
        freeBlocks(blocks, allocator);
        return status;
    }

    *out = new (core) VynCore;
    // Copies just the base with the part pointers. The flush below reaches the parts through them,
    // so it has to come after this.
    static_cast<VynCoreParts&>(*core) = parts;
    core->config = config;
    core->blocks = blocks;
    vyn_limiter_init(&core->limiter);
    vyn_core_resetDefaultConfig(core);
    return vyn_core_flush(core);
}

/// A multiple of the vector size, like a spectrum, so that what follows is aligned too.
std::uint32_t scratchSampleCount(const Dimensions& size) {
    // Room for the longest response in whole blocks, but at least two for the reverberator's
    // tails: with blocks of 512, 1500 taps need 1536 floats and 100 taps still get 1024.
    return size.block * std::max(fnd_ceilDiv(size.brirTaps, size.block), kVynEars);
}

}  // namespace

// Each pointer starts where the one before it ends, so this relies on the order in which the
// members are declared. `vyn_core_getScratchSize` adds up the same three areas and must change
// along with it.
VynScratch::VynScratch(const VynCreateConfig& config, void* memory)
    : samples(alignedAt<float>(memory, kVynVectorAlignment)),
      spectrum(samples + scratchSampleCount(Dimensions(config))),
      work(spectrum + spectrumFloats(2 * Dimensions(config).block)) {}

std::uint32_t vyn_core_getScratchSize(const VynCreateConfig* config) {
    if (checkBuildable(config) != VYN_OK) return 0;
    const Dimensions size(*config);
    const std::size_t floats = scratchSampleCount(size) + spectrumFloats(2 * size.block);
    return paddedSize(floats * sizeof(float) + vyn_conv_scratchSize(size.block, VynCore::kStorage),
                      kVynVectorAlignment);
}

std::uint32_t vyn_core_getMemorySize(const VynCreateConfig* config) {
    if (checkBuildable(config) != VYN_OK) return 0;
    std::uint32_t total = paddedSize(sizeof(VynCore), kVynVectorAlignment);
    VynCoreParts unbuilt;
    forEachPart(unbuilt, Dimensions(*config),
                [&](auto*, std::size_t bytes, auto) { total += paddedSize(bytes, kVynVectorAlignment); });
    return total;
}

VynStatus vyn_core_create(VynCore** out, void* memory, const VynAllocator* allocator,
                          const VynCreateConfig* config) {
    if (!out) return VYN_ERR_BAD_ARGUMENT;
    // Must pass before anything is built, as the sizes of all parts are computed from this
    // configuration.
    if (const VynStatus status = checkBuildable(config)) return status;
    if (allocator) return build(out, *allocator, *config);
    if (!memory) return VYN_ERR_NO_MEMORY;
    if (!isAligned(memory)) return VYN_ERR_ALIGNMENT;

    // The arena's size is computed, not passed in, so the caller must really provide that many
    // bytes.
    VynBumpArena arena{static_cast<std::byte*>(memory), vyn_core_getMemorySize(config)};
    return build(out, allocatorOver(arena), *config);
}

// Without an allocator the parts are only shut down and the memory stays with the caller. A core
// built with an allocator needs the same one here to get its blocks freed.
VynStatus vyn_core_release(VynCore* core, const VynAllocator* allocator) {
    if (!core) return VYN_ERR_BAD_ARGUMENT;
    for (VynConvFilter* filter : core->brirFilters) {
        if (filter) vyn_conv_releaseFilter(filter);
    }
    for (VynConvFilter* filter : core->hpeqFilters) vyn_conv_releaseFilter(filter);
    for (VynConvRing* ring : {core->brirRings[0], core->brirRings[1], core->hpeqRing}) {
        vyn_conv_releaseFdl(ring);
    }
    for (VynFft* fft : {core->blockFft, core->hpeqFft}) vyn_fft_clear(fft);
    // Has to be last, since the parts released above lie in these blocks. They go newest first, so
    // the core's own block is the final one.
    if (allocator) freeBlocks(core->blocks, *allocator);
    return VYN_OK;
}

// Clears only what sounds on; the filters and settings stay loaded. Each ear has its own overlaps
// and room ring, while the EQ ring is shared and cleared once after the loop.
VynStatus vyn_core_flush(VynCore* core) {
    if (!core) return VYN_ERR_BAD_ARGUMENT;
    for (std::size_t ear = 0; ear < kVynEars; ++ear) {
        vyn_vecZero(core->brirOverlaps[ear], core->brirRings[ear]->half);
        vyn_vecZero(core->hpeqOverlaps[ear], core->hpeqRing->half);
        vyn_conv_clearFdl(core->brirRings[ear]);
    }
    vyn_conv_clearFdl(core->hpeqRing);
    return vyn_reverb_reset(core->reverb);
}

}  // namespace orv
