// The only file that is compiled for AVX2. It includes nothing but the kernels and has no code that
// runs at load time, so an older processor never meets one of its instructions.

#ifdef __AVX2__

#include "fnd/spectral_algorithms.h"

namespace orv {

using EightFloats = float __attribute__((vector_size(32)));

constinit const VynSpectralKernels kAvx2SpectralKernels = kKernelsFor<EightFloats>;

}  // namespace orv

#endif
