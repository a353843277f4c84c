// The headphone engine: places up to twelve channels on the speakers of a measured room and renders
// what reaches the two ears.
//
//     frame adapter -> gain -> super stereo -> room convolution -> headphone EQ -> reverb -> limiter
//
// The latency is the adapter's 512 samples (none when unbuffered) and 32 more with the limiter.
// Until a room of the running sample rate is loaded, every block fails unless the convolution is
// bypassed. Nothing is allocated after creation. An instance has no lock and shares nothing with
// others: it belongs to one thread at a time.
#pragma once

#include <cstdint>

#include "engine/config.h"
#include "engine/param_ids.h"
#include "engine/sample_format.h"
#include "fnd/status.h"

namespace orv {

struct VynInstance;

inline constexpr char kVynVersion[] = "1.4.8.0.11998";

/// The bytes that `vyn_init` needs, scratch memory included.
std::uint32_t vyn_getMemorySize(const VynCreateConfig* config);

/// Builds an instance on the heap. On failure `*out` is null.
VynStatus vyn_create(VynInstance** out, const VynCreateConfig* config);

/// Builds an instance in the caller's 4-byte aligned memory, whose address is then the instance's
/// handle. The memory stays the caller's, even when the instance is destroyed.
VynStatus vyn_init(void* memory, const VynCreateConfig* config);

/// Releases the renderer for good. All that remains to do with the instance is to destroy it.
VynStatus vyn_reset(VynInstance* instance);
VynStatus vyn_destroy(VynInstance* instance);

/// An unknown id answers `VYN_OK` and has no effect. The banner and the version need no instance.
VynStatus vyn_getParam(VynInstance* instance, VynParamId id, void* value);
VynStatus vyn_setParam(VynInstance* instance, VynParamId id, const void* value);

/// Renders any number of frames, from one pointer for each input channel into one for each ear.
/// Strides count samples, 1 being planar. The call stops at the first block that fails.
VynStatus vyn_process(VynInstance* instance, const void* const* in, std::uint32_t inStride,
                      VynSampleFormat inFormat, void* const* out, std::uint32_t outStride,
                      VynSampleFormat outFormat, std::uint32_t frames);

}  // namespace orv
