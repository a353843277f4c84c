// An instance's memory and lifetime, and the loop that drives the renderer.

#include "engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/instance.h"
#include "fnd/vector_ops.h"

namespace orv {
namespace {

// The blocks of all inputs come first, then one for each ear. Twelve inputs and two ears of 512
// frames make 7168 floats.
constexpr std::uint32_t kBlockSamples = (kVynMaxInputs + kVynEars) * kVynBlockFrames;
constexpr std::uint32_t kFixedBytes = paddedSize(sizeof(VynInstance), alignof(VynInstance)) +
                                      paddedSize(kBlockSamples * sizeof(float), kVynVectorAlignment);

// The handle is the address of the raw memory, while the record lies at the first suitably aligned
// address in it. A handle must therefore pass through here before a field is read.
VynInstance& instanceAt(void* memory) { return *alignedAt<VynInstance>(memory); }

void vyn_setDefaults(VynInstance& instance) {
    instance.inSampleRate = instance.outSampleRate = kVynDefaultSampleRate;
    instance.inChannels = instance.outChannels = kVynEars;
    instance.inChannelMask = instance.outChannelMask = kVynLayout2_0;
    instance.bufferLatency = kVynBlockFrames;
    instance.minFrame = 1;
    instance.algorithmLatency = 0;
    instance.banner = kVynBanner;
    instance.version = kVynVersion;
}

// Cuts the sample memory into consecutive blocks. Block 12 starts at float 6144 and is the first
// ear's, which is where `attachAdapter` finds the outputs.
void vyn_bindBlockBuffers(VynInstance& instance) {
    for (std::size_t i = 0; i < instance.blockBuffers.size(); ++i) {
        instance.blockBuffers[i] = instance.blockSamples + i * kVynBlockFrames;
    }
}

VynStatus renderBlock(VynInstance& instance) {
    VynFrameAdapter& adapter = instance.adapter;
    // The restart silences the output blocks and resets the counters, so it has to precede the
    // render. It leaves the input blocks alone, and they still hold the frames to be rendered.
    vyn_frame_restart(&adapter);
    const VynStatus status = vyn_core_processBlock(
        instance.core, adapter.inputBlocks.data(), adapter.outputBlocks.data(), instance.inChannels,
        static_cast<std::uint32_t>(instance.inChannelMask), kVynBlockFrames, instance.scratch);
    // Whatever a failed render has written is silenced again, so that half a block is never handed
    // out.
    if (vynFailed(status)) restartWithoutBlock(&adapter);
    return status;
}

}  // namespace

// Null for a null handle and for an instance whose core `vyn_reset` has released. The entry points
// that go through here refuse both alike.
VynInstance* liveInstance(VynInstance* handle) {
    return handle && instanceAt(handle).core ? &instanceAt(handle) : nullptr;
}

// `vyn_frame_init` replaces the whole adapter, so the binding must follow it. A partly filled
// block is dropped, but the samples in memory are not cleared.
void attachAdapter(VynInstance& instance) {
    vyn_frame_init(&instance.adapter, kVynBlockFrames);
    vyn_bindBlockBuffers(instance);
    vyn_frame_bind(&instance.adapter, instance.inChannels, instance.outChannels, instance.blockBuffers.data(),
                   &instance.blockBuffers[kVynMaxInputs]);
}

// The sum has to cover everything that `vyn_init` carves, because its arena is given exactly this
// many bytes. A new part needs its share here as well.
std::uint32_t vyn_getMemorySize(const VynCreateConfig* config) {
    return kFixedBytes + vyn_core_getMemorySize(config) + vyn_core_getScratchSize(config);
}

VynStatus vyn_init(void* memory, const VynCreateConfig* config) {
    if (!memory) return VYN_ERR_BAD_ARGUMENT;
    if (!isAligned(memory)) return VYN_ERR_ALIGNMENT;

    VynBumpArena arena{static_cast<std::byte*>(memory), vyn_getMemorySize(config)};
    auto* record = carve<VynInstance>(arena, sizeof(VynInstance));
    auto* blockSamples = carve<float>(arena, kBlockSamples * sizeof(float), kVynVectorAlignment);
    auto* coreMemory = carve<std::byte>(arena, vyn_core_getMemorySize(config));
    auto* scratch = carve<std::byte>(arena, vyn_core_getScratchSize(config));
    if (!record || !blockSamples || !coreMemory || !scratch) return VYN_ERR_MEMORY_SIZE;

    VynInstance& instance = *new (record) VynInstance{};
    instance.scratch = scratch;
    instance.blockSamples = blockSamples;
    // The caller's memory may hold anything, and a buffered adapter hands out a block before the
    // first one is rendered. Zeroing makes that block silence.
    vyn_vecZero(blockSamples, kBlockSamples);
    vyn_setDefaults(instance);
    attachAdapter(instance);
    return vyn_core_create(&instance.core, coreMemory, nullptr, config);
}

VynStatus vyn_create(VynInstance** out, const VynCreateConfig* config) {
    if (!out) return VYN_ERR_BAD_ARGUMENT;
    *out = nullptr;
    void* memory = std::calloc(vyn_getMemorySize(config), 1);
    if (!memory) return VYN_ERR_NO_MEMORY;
    if (const VynStatus status = vyn_init(memory, config)) {
        std::free(memory);
        return status;
    }
    // Set only for memory allocated here. In an instance built by `vyn_init` alone it stays null,
    // and the `free` in `vyn_destroy` does nothing.
    instanceAt(memory).heapBlock = memory;
    *out = static_cast<VynInstance*>(memory);
    return VYN_OK;
}

// Clearing `core` is what makes `liveInstance` refuse the instance from now on. A second call
// finds nothing to release and still succeeds.
VynStatus vyn_reset(VynInstance* instance) {
    if (!instance) return VYN_ERR_BAD_ARGUMENT;
    if (VynInstance* self = liveInstance(instance)) {
        vyn_core_release(self->core, nullptr);
        self->core = nullptr;
    }
    return VYN_OK;
}

VynStatus vyn_destroy(VynInstance* instance) {
    // The reset fails only for a null handle, so the line after it can rely on one that is not
    // null.
    if (const VynStatus status = vyn_reset(instance)) return status;
    std::free(instanceAt(instance).heapBlock);
    return VYN_OK;
}

VynStatus vyn_process(VynInstance* instance, const void* const* in, std::uint32_t inStride,
                      VynSampleFormat inFormat, void* const* out, std::uint32_t outStride,
                      VynSampleFormat outFormat, std::uint32_t frames) {
    VynInstance* self = liveInstance(instance);
    if (!self || !in || !out) return VYN_ERR_BAD_ARGUMENT;

    VynReadCursor input{{}, inStride, inFormat};
    VynWriteCursor output{{}, outStride, outFormat};
    // The channel pointers are copied into the cursors, which leaves the caller's arrays unchanged
    // as the cursors move on.
    std::copy_n(in, self->inChannels, input.channels.begin());
    std::copy_n(out, self->outChannels, output.channels.begin());

    VynStatus status = VYN_OK;
    // A fresh buffered adapter takes 1200 frames as 512, 512 and 176, renders twice and keeps 176
    // for the next call. Unbuffered, the last 176 are refused after two blocks have been rendered
    // and handed out.
    while (frames > 0 && status == VYN_OK) {
        status = vyn_frame_push(&self->adapter, &input, &output, &frames);
        if (status == VYN_OK && vyn_frame_isBlockReady(&self->adapter)) status = renderBlock(*self);
        if (status == VYN_OK) status = vyn_frame_drain(&self->adapter, &output);
    }
    return status;
}

}  // namespace orv
