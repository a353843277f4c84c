/*
 * Builds the scalar and four-lane kernels from the shared templates and picks the widest set that
 * the processor runs.
 */
#include "fnd/spectral_kernels.h"

#include "fnd/spectral_algorithms.h"

namespace orv {
namespace {

using FourFloats = float __attribute__((vector_size(16)));

const VynSpectralKernels& kernelsForThisProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return kAvx2SpectralKernels;
#endif
    return kFourLaneSpectralKernels;
}

}  // namespace

constinit const VynSpectralKernels kScalarSpectralKernels = kKernelsFor<float>;
constinit const VynSpectralKernels kFourLaneSpectralKernels = kKernelsFor<FourFloats>;

const VynSpectralKernels& fastestSpectralKernels() {
    // The processor is queried on the first call; later calls reuse the answer.
    static const VynSpectralKernels& kernels = kernelsForThisProcessor();
    return kernels;
}

}  // namespace orv
