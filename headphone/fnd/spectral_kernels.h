// The inner loops of the convolution, built once for each vector width. All widths round alike, so
// the sound does not depend on the processor.
//
// The AVX2 file includes this header. It therefore defines no function: the linker could pick that
// file's copy for every caller.
#pragma once

#include <cstddef>

namespace orv {

/// A spectrum's real parts, and likewise its imaginary parts, take this many floats more than half
/// the transform size: one for the highest bin and the rest to fill the widest vector.
inline constexpr std::size_t kVynSpectrumPadding = 8;

/// A real transform runs as a complex one of half its size.
struct VynFftTables {
    std::size_t points;  ///< Of the complex transform.
    /// e^(-2 pi i k / points) for k below points / 2: the real parts, then the imaginary parts.
    const float* firstTwiddles;
    /// For each pass but the first and the last, the factors of outputs 1, 2 and 3 of its points / 4
    /// butterflies: a row of real parts and a row of imaginary parts for each output.
    const float* middleTwiddles;
    /// (1 - i e^(-i pi k / points)) / 2 for k = 1 .. points / 2: the real parts, then the imaginary parts.
    const float* untangleTwiddles;
};

/// A spectrum to multiply with, and the one to which the product is added.
struct VynProduct {
    const float* factor;
    float* sum;
};

struct VynSpectralKernels {
    std::size_t minPoints;  ///< A shorter transform does not fill the vectors.
    void (*forward)(const VynFftTables& tables, const float* in, float* spectrum, float* work);
    void (*inverse)(const VynFftTables& tables, const float* spectrum, float* out, float* overlap,
                    float* work);
    /// Loads limit its speed, so it serves four products at a time with one reading of `shared`.
    void (*multiplyAccumulate)(const float* shared, const VynProduct* products, std::size_t count,
                               std::size_t bins);
};

extern const VynSpectralKernels kScalarSpectralKernels;
extern const VynSpectralKernels kFourLaneSpectralKernels;  ///< SSE2 on x86.
extern const VynSpectralKernels kAvx2SpectralKernels;      ///< Exists on x86 only.

/// The widest kernels that this processor runs.
const VynSpectralKernels& fastestSpectralKernels();

}  // namespace orv
