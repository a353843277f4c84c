// Decimation in time on packed spectra: bit reversal, 8-point transforms, then passes that each merge
// two neighbouring spectra into one of twice the size. The inverse undoes them from the last to the first.

#include <utility>

#include "orv_common/kernels.h"
#include "orv_common/lanes.h"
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

/// The floats that lie j from the start and j from the end of a packed spectrum: the two parts of bin j.
template <class Sample>
struct Bin {
    Sample front, back;
};

struct OneBin {
    static float load(const float* at) { return *at; }
    static Bin<float> load(const float* spectrum, int size, int j) {
        return {spectrum[j], spectrum[size - j]};
    }

    static void store(float* spectrum, int size, int j, Bin<float> bin) {
        spectrum[j] = bin.front;
        spectrum[size - j] = bin.back;
    }
};

/// The bins j to j + 3, side by side.
struct FourBins {
    static Lanes load(const float* at) { return loadLanes(at); }
    static Bin<Lanes> load(const float* spectrum, int size, int j) {
        return {loadLanes(spectrum + j), pick<3, 2, 1, 0>(loadLanes(spectrum + size - j - 3))};
    }

    static void store(float* spectrum, int size, int j, Bin<Lanes> bin) {
        storeLanes(spectrum + j, bin.front);
        storeLanes(spectrum + size - j - 3, pick<3, 2, 1, 0>(bin.back));
    }
};

/// The spectra of the even and the odd samples become the lower and the upper half of the whole one.
struct Merge {
    static void ends(float* lower, float* upper, int /*half*/) {
        const float even = lower[0];
        lower[0] = 0.5f * (even + upper[0]);
        upper[0] = 0.25f * (even - upper[0]);
    }

    template <class Sample>
    static void butterfly(Bin<Sample>& lower, Bin<Sample>& upper, Sample cosine, Sample negativeSine) {
        const Sample turnedReal = negativeSine * upper.back + cosine * upper.front;
        const Sample real = 0.5f * lower.front + 0.5f * turnedReal;
        const Sample imaginary =
            0.5f * (upper.back * cosine - negativeSine * upper.front) + 0.5f * lower.back;
        upper = {imaginary - lower.back, imaginary};
        lower = {real, real - turnedReal};
    }
};

/// The way back, which leaves both spectra doubled.
struct Split {
    static void ends(float* lower, float* upper, int half) {
        const float mean = lower[0];
        lower[0] = mean + upper[0];
        upper[0] = mean - upper[0];
        lower[half / 2] *= 2.0f;
        upper[half / 2] *= 2.0f;
    }

    template <class Sample>
    static void butterfly(Bin<Sample>& lower, Bin<Sample>& upper, Sample cosine, Sample negativeSine) {
        const Sample evenReal = lower.front + lower.back;
        const Sample turnedReal = evenReal - 2.0f * lower.back;
        const Sample turnedImaginary = upper.back + upper.front;
        lower = {evenReal, turnedImaginary - 2.0f * upper.front};
        upper = {cosine * turnedReal - negativeSine * turnedImaginary,
                 cosine * turnedImaginary + negativeSine * turnedReal};
    }
};

template <class Direction>
void runPass(float* x, int n, int size) {
    const int half = size / 2;
    const float* cosine = fftTwiddles().real(size);
    const float* negativeSine = fftTwiddles().imaginary(size);
    for (float* block = x; block < x + n; block += size) {
        const auto combine = [&]<class Bins>(Bins, int j) {
            auto lower = Bins::load(block, half, j);
            auto upper = Bins::load(block + half, half, j);
            Direction::butterfly(lower, upper, Bins::load(cosine + j), Bins::load(negativeSine + j));
            Bins::store(block, half, j, lower);
            Bins::store(block + half, half, j, upper);
        };
        Direction::ends(block, block + half, half);
        for (int j = 1; j < kLanes; ++j) combine(OneBin{}, j);
        for (int j = kLanes; j < half / 2; j += kLanes) combine(FourBins{}, j);
    }
}

}  // namespace

void orv_fft_forwardPow2(const FftPlan* plan, float* buffer) {
    const auto n = static_cast<int>(plan->n);
    reverseBits(*plan, buffer);
    for (int at = 0; at < n; at += kRadix) forwardRadix8(buffer + at);
    for (int size = FftTwiddles::kFirstPassSize; size <= n; size *= 2) runPass<Merge>(buffer, n, size);
    buffer[n / 2] *= 2.0f;
}

void orv_fft_inversePow2(const FftPlan* plan, float* buffer) {
    const auto n = static_cast<int>(plan->n);
    for (int size = n; size >= FftTwiddles::kFirstPassSize; size /= 2) runPass<Split>(buffer, n, size);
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
