// Decimation in time on packed spectra: bit reversal, 8-point transforms, then passes that each merge
// two neighbouring spectra into one of twice the size. The inverse undoes them from the last to the first.

#include <utility>

#include "orv_common/kernels.h"
#include "orv_fft/fft.h"
#include "orv_fft/fft_twiddles.h"

namespace orv {
namespace {

constexpr int kRadix = 8;
constexpr float kRootHalf = 0.70710677f;

void reverseBits(const FftPlan& plan, float* x) {
    const std::uint16_t* pair = plan.tables + kFftSwapHeaderWords;
    for (int left = plan.tables[0]; left > 0; --left, pair += 2) std::swap(x[pair[0]], x[pair[1]]);
}

/// The half-rate bin stays halved from here to the last pass, which is just how each pass needs it.
void forwardRadix8(float* x) {
    constexpr float kScale = 1.0f / kRadix;
    const float x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3], x4 = x[4], x5 = x[5], x6 = x[6], x7 = x[7];
    const float diagonalReal = kRootHalf * kScale * ((x4 - x5) - (x6 - x7));
    const float diagonalImaginary = kRootHalf * kScale * ((x4 - x5) + (x6 - x7));
    x[0] = kScale * (x0 + x1 + x2 + x3 + x4 + x5 + x6 + x7);
    x[1] = kScale * (x0 - x1) + diagonalReal;
    x[2] = kScale * (x0 + x1 - x2 - x3);
    x[3] = kScale * (x0 - x1) - diagonalReal;
    x[4] = 0.5f * kScale * ((x0 + x1 + x2 + x3) - (x4 + x5 + x6 + x7));
    x[5] = diagonalImaginary - kScale * (x2 - x3);
    x[6] = kScale * (x4 + x5 - x6 - x7);
    x[7] = diagonalImaginary + kScale * (x2 - x3);
}

/// Four samples in bit-reversed order from their bin 0, bin 2 and the two parts of bin 1.
void inverseRadix4(float* x, float lowest, float highest, float real, float imaginary) {
    x[0] = (lowest + highest) + 2.0f * real;
    x[1] = (lowest + highest) - 2.0f * real;
    x[2] = (lowest - highest) + 2.0f * imaginary;
    x[3] = (lowest - highest) - 2.0f * imaginary;
}

void inverseRadix8(float* x) {
    const float y0 = x[0], y1 = x[1], y2 = x[2], y3 = x[3], y4 = x[4], y5 = x[5], y6 = x[6], y7 = x[7];
    inverseRadix4(x, y0 + y4, 2.0f * y2, y1 + y3, y7 - y5);
    inverseRadix4(x + 4, y0 - y4, 2.0f * y6, kRootHalf * ((y1 - y3) + (y7 + y5)),
                  kRootHalf * ((y7 + y5) - (y1 - y3)));
}

/// The packed spectra of the even and the odd samples become the lower and upper half of the whole one.
void mergeSpectra(float* even, float* odd, int half, const float* cosine, const float* negativeSine) {
    const float evenMean = even[0];
    even[0] = 0.5f * (evenMean + odd[0]);
    odd[0] = 0.25f * (evenMean - odd[0]);
    for (int u = 1, v = half - 1; u < v; ++u, --v) {
        const float turnedReal = negativeSine[u] * odd[v] + cosine[u] * odd[u];
        const float real = 0.5f * even[u] + 0.5f * turnedReal;
        const float imaginary = 0.5f * (odd[v] * cosine[u] - negativeSine[u] * odd[u]) + 0.5f * even[v];
        odd[u] = imaginary - even[v];
        odd[v] = imaginary;
        even[u] = real;
        even[v] = real - turnedReal;
    }
}

void splitSpectrum(float* even, float* odd, int half, const float* cosine, const float* negativeSine) {
    const float mean = even[0];
    even[0] = mean + odd[0];
    odd[0] = mean - odd[0];
    even[half / 2] *= 2.0f;
    odd[half / 2] *= 2.0f;
    for (int v = 1, u = half - 1; v < u; ++v, --u) {
        const float sum = even[v] + even[u];
        const float turnedReal = sum - 2.0f * even[u];
        const float turnedImaginary = odd[u] + odd[v];
        even[v] = sum;
        even[u] = turnedImaginary - 2.0f * odd[v];
        odd[v] = cosine[v] * turnedReal - negativeSine[v] * turnedImaginary;
        odd[u] = cosine[v] * turnedImaginary + negativeSine[v] * turnedReal;
    }
}

template <auto Butterflies>
void runPass(float* x, int n, int size) {
    const FftTwiddles& twiddles = fftTwiddles();
    for (float* block = x; block < x + n; block += size) {
        Butterflies(block, block + size / 2, size / 2, twiddles.real(size), twiddles.imaginary(size));
    }
}

}  // namespace

void orv_fft_forwardPow2(const FftPlan* plan, float* buffer) {
    const auto n = static_cast<int>(plan->n);
    reverseBits(*plan, buffer);
    for (int at = 0; at < n; at += kRadix) forwardRadix8(buffer + at);
    for (int size = FftTwiddles::kFirstPassSize; size <= n; size *= 2) runPass<mergeSpectra>(buffer, n, size);
    buffer[n / 2] *= 2.0f;
}

void orv_fft_inversePow2(const FftPlan* plan, float* buffer) {
    const auto n = static_cast<int>(plan->n);
    for (int size = n; size >= FftTwiddles::kFirstPassSize; size /= 2)
        runPass<splitSpectrum>(buffer, n, size);
    for (int at = 0; at < n; at += kRadix) inverseRadix8(buffer + at);
    reverseBits(*plan, buffer);
}

void orv_fft_forward(const FftPlan* plan, const float* input, float* output) {
    orv_common_copy(input, output, static_cast<int>(plan->n));
    orv_fft_forwardPow2(plan, output);
}

void orv_fft_inverse(const FftPlan* plan, const float* input, float* output) {
    orv_common_copy(input, output, static_cast<int>(plan->n));
    orv_fft_inversePow2(plan, output);
}

}  // namespace orv
