// The real FFT and the spectral product, written once over the lane type V.
//
// Even and odd samples form the real and imaginary parts of a complex signal of half the length.
// That goes through a radix-4 Stockham transform, whose passes alternate between two buffers and
// leave the bins in order, and a last step untangles the two spectra. Each lane does the same sums
// in the same order at every width.
//
// As in spectral_lanes.h, nothing here may be shared between the files that include it.
#pragma once

#include "fnd/spectral_kernels.h"
#include "fnd/spectral_lanes.h"

namespace orv {
namespace {

/// One pass, whose butterflies write `run` neighbouring elements at a time. `ShortRun` repeats the
/// run when it is shorter than a vector, and is 0 otherwise.
template <std::size_t ShortRun, class V>
void radix4Pass(SplitArray<V> from, SplitArray<V> to, std::size_t quarter, std::size_t run,
                const float* twiddles) {
    const auto w1 = splitArray<V>(twiddles, quarter);
    const auto w2 = splitArray<V>(twiddles + 2 * quarter, quarter);
    const auto w3 = splitArray<V>(twiddles + 4 * quarter, quarter);
    for (std::size_t i = 0; i < quarter; i += kWidth<V>) {
        const auto a = from[i], b = from[i + quarter], c = from[i + 2 * quarter], d = from[i + 3 * quarter];
        const auto evenSum = a + c, evenDifference = a - c;
        const auto oddSum = b + d, oddDifference = (b - d).timesI();
        const auto y0 = evenSum + oddSum;
        const auto y1 = (evenDifference - oddDifference) * w1[i];
        const auto y2 = (evenSum - oddSum) * w2[i];
        const auto y3 = (evenDifference + oddDifference) * w3[i];
        if constexpr (ShortRun != 0) {
            storeInterleaved<ShortRun>(to.re + 4 * i, y0.re, y1.re, y2.re, y3.re);
            storeInterleaved<ShortRun>(to.im + 4 * i, y0.im, y1.im, y2.im, y3.im);
        } else {
            const std::size_t at = 4 * i - 3 * (i & (run - 1));
            to.set(at, y0);
            to.set(at + run, y1);
            to.set(at + 2 * run, y2);
            to.set(at + 3 * run, y3);
        }
    }
}

template <class V>
void lastRadix2Pass(SplitArray<V> data, std::size_t half) {
    for (std::size_t i = 0; i < half; i += kWidth<V>) {
        const auto a = data[i], b = data[i + half];
        data.set(i, a + b);
        data.set(i + half, a - b);
    }
}

/// Returns whichever of the two buffers the result ends up in.
template <class V>
SplitArray<V> complexTransform(const VynFftTables& tables, SplitArray<V> data, SplitArray<V> spare) {
    const std::size_t quarter = tables.points / 4;
    const float* twiddles = tables.passTwiddles;
    std::size_t run = 1;
    for (; run <= quarter; run *= 4, twiddles += 6 * quarter) {
        if (run >= kWidth<V>) {
            radix4Pass<0>(data, spare, quarter, run, twiddles);
        } else if (run == 1) {
            radix4Pass<1>(data, spare, quarter, run, twiddles);
        } else if constexpr (kWidth<V> > 4) {
            radix4Pass<4>(data, spare, quarter, run, twiddles);
        }
        const SplitArray<V> result = spare;
        spare = data;
        data = result;
    }
    if (run < tables.points) lastRadix2Pass(data, run);
    return data;
}

/// Visits bins 1 .. points / 2 together with their mirror images, which are conjugated on the way in
/// and out. `step` takes a bin, its image and their twiddle, and changes the first two.
template <class V, class Float, class Step>
void untangle(const VynFftTables& tables, SplitArray<V, Float> from, SplitArray<V> to, Step step) {
    const std::size_t points = tables.points;
    const auto twiddles = splitArray<V>(tables.untangleTwiddles, points / 2);
    for (std::size_t i = 0; i < points / 2; i += kWidth<V>) {
        const std::size_t mirrored = points - i - kWidth<V>;
        Complex<V> bin = from[i + 1];
        Complex<V> image = from[mirrored].reversed().conjugate();
        step(bin, image, twiddles[i]);
        to.set(i + 1, bin);
        to.set(mirrored, image.conjugate().reversed());
    }
}

template <class V>
void realForward(const VynFftTables& tables, const float* in, float* spectrum, float* work) {
    const std::size_t points = tables.points;
    const auto signal = splitArray<V>(work, points);
    for (std::size_t i = 0; i < points / 2; i += kWidth<V>) {
        const V first = load<V>(in + 2 * i), second = load<V>(in + 2 * i + kWidth<V>);
        signal.set(i, {shuffle<EverySecond<0>>(first, second), shuffle<EverySecond<1>>(first, second)});
        signal.set(i + points / 2, {V(), V()});
    }
    const auto tangled = complexTransform(tables, signal, splitArray<V>(work + 2 * points, points));

    const auto bins = splitArray<V>(spectrum, points + kVynSpectrumPadding);
    untangle(tables, tangled, bins, [](Complex<V>& bin, Complex<V>& image, const Complex<V>& twiddle) {
        const auto even = bin + image, odd = ((bin - image) * twiddle).timesI();
        bin = (even - odd) * 0.5f;
        image = (even + odd) * 0.5f;
    });
    for (std::size_t i = 0; i < kVynSpectrumPadding; i += kWidth<V>) bins.set(points + i, {V(), V()});
    bins.re[0] = tangled.re[0] + tangled.im[0];
    bins.im[0] = 0.0f;
    bins.re[points] = tangled.re[0] - tangled.im[0];
}

template <class V>
void realInverse(const VynFftTables& tables, const float* spectrum, float* out, float* overlap, float* work) {
    const std::size_t points = tables.points;
    const auto bins = splitArray<V>(spectrum, points + kVynSpectrumPadding);
    const auto tangled = splitArray<V>(work, points);
    untangle(tables, bins, tangled, [](Complex<V>& bin, Complex<V>& image, const Complex<V>& twiddle) {
        const auto even = bin + image, odd = ((bin - image) * twiddle.conjugate()).timesI();
        bin = even + odd;
        image = even - odd;
    });
    tangled.re[0] = bins.re[0] + bins.re[points];
    tangled.im[0] = bins.re[0] - bins.re[points];

    // Swapping real and imaginary parts before and after a transform reverses its direction.
    const auto signal =
        complexTransform(tables, tangled.swapped(), splitArray<V>(work + 2 * points, points)).swapped();

    const float scale = 0.5f / static_cast<float>(points);
    const auto overlapAdd = [=](std::size_t at, V head, V tail) {
        store(out + at, (head + load<V>(overlap + at)) * scale);
        store(overlap + at, tail);
    };
    for (std::size_t i = 0; i < points / 2; i += kWidth<V>) {
        using Low = Zipped<1, 0>;
        using High = Zipped<1, 1>;
        const auto head = signal[i], tail = signal[i + points / 2];
        overlapAdd(2 * i, shuffle<Low>(head.re, head.im), shuffle<Low>(tail.re, tail.im));
        overlapAdd(2 * i + kWidth<V>, shuffle<High>(head.re, head.im), shuffle<High>(tail.re, tail.im));
    }
}

template <class V>
void multiplyAccumulate(const float* a, const float* b, float* acc, std::size_t bins) {
    const auto x = splitArray<V>(a, bins), y = splitArray<V>(b, bins);
    const auto sum = splitArray<V>(acc, bins);
    for (std::size_t i = 0; i < bins; i += kWidth<V>) sum.set(i, sum[i] + x[i] * y[i]);
}

template <class V>
constexpr VynSpectralKernels kKernelsFor{4 * kWidth<V>, realForward<V>, realInverse<V>,
                                         multiplyAccumulate<V>};

}  // namespace
}  // namespace orv
