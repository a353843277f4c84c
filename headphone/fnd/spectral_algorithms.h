// The real FFT and the spectral product, written once over the lane type V.
//
// Even and odd samples form the real and imaginary parts of a complex signal of half the length.
// That goes through a Stockham transform, whose passes alternate between two buffers and leave the
// bins in order, and a last step untangles the two spectra. The first pass has radix 2, because that
// one is nearly free when half of the signal is padding; the middle ones have radix 4. Each lane does
// the same sums in the same order at every width.
//
// As in spectral_lanes.h, nothing here may be shared between the files that include it.
#pragma once

#include "fnd/spectral_kernels.h"
#include "fnd/spectral_lanes.h"

namespace orv {
namespace {

template <class V>
struct Pair {
    Complex<V> sum, difference;
};

template <class V>
struct Quad {
    Complex<V> y0, y1, y2, y3;
};

template <class V>
Pair<V> radix2Butterfly(SplitArray<V> from, std::size_t i, std::size_t half) {
    const auto a = from[i], b = from[i + half];
    return {a + b, a - b};
}

/// GCC would rather call it, and pass its eight vectors through memory.
template <class V>
[[gnu::always_inline]] inline Quad<V> radix4Butterfly(SplitArray<V> from, std::size_t i,
                                                      std::size_t quarter) {
    const auto even = radix2Butterfly(from, i, 2 * quarter),
               odd = radix2Butterfly(from, i + quarter, 2 * quarter);
    const auto turned = odd.difference.timesI();
    return {even.sum + odd.sum, even.difference - turned, even.sum - odd.sum, even.difference + turned};
}

/// `butterfly(i)` gives the sum and the difference of elements i and i + points / 2.
template <class V, class Butterfly>
void firstPass(const VynFftTables& tables, SplitArray<V> to, Butterfly butterfly) {
    const std::size_t half = tables.points / 2;
    const auto twiddles = splitArray<V>(tables.firstTwiddles, half);
    for (std::size_t i = 0; i < half; i += kWidth<V>) {
        const Pair<V> y = butterfly(i);
        const auto twiddled = y.difference * twiddles[i];
        storeInterleaved<1>(to.re + 2 * i, y.sum.re, twiddled.re);
        storeInterleaved<1>(to.im + 2 * i, y.sum.im, twiddled.im);
    }
}

/// Its butterflies write `run` neighbouring elements at a time. `ShortRun` repeats the run when it is
/// shorter than a vector, and is 0 otherwise.
template <std::size_t ShortRun, class V>
void middlePass(SplitArray<V> from, SplitArray<V> to, std::size_t quarter, std::size_t run,
                const float* twiddles) {
    const auto w1 = splitArray<V>(twiddles, quarter);
    const auto w2 = splitArray<V>(twiddles + 2 * quarter, quarter);
    const auto w3 = splitArray<V>(twiddles + 4 * quarter, quarter);
    for (std::size_t i = 0; i < quarter; i += kWidth<V>) {
        const Quad<V> raw = radix4Butterfly(from, i, quarter);
        const auto y0 = raw.y0, y1 = raw.y1 * w1[i], y2 = raw.y2 * w2[i], y3 = raw.y3 * w3[i];
        if constexpr (ShortRun != 0) {
            storeInterleaved<ShortRun>(to.re + 4 * i, y0.re, y1.re, y2.re, y3.re);
            storeInterleaved<ShortRun>(to.im + 4 * i, y0.im, y1.im, y2.im, y3.im);
        } else {
            to.setEvery(run, 4 * i - 3 * (i & (run - 1)), y0, y1, y2, y3);
        }
    }
}

/// Needs no twiddles and works in place. Its radix is whichever the other passes have left over.
template <class V>
void lastPass(SplitArray<V> data, std::size_t points, std::size_t run) {
    for (std::size_t i = 0; i < run; i += kWidth<V>) {
        if (4 * run == points) {
            const Quad<V> y = radix4Butterfly(data, i, run);
            data.setEvery(run, i, y.y0, y.y1, y.y2, y.y3);
        } else {
            const Pair<V> y = radix2Butterfly(data, i, run);
            data.setEvery(run, i, y.sum, y.difference);
        }
    }
}

/// Takes over from the first pass. Returns whichever of the two buffers the result ends up in.
template <class V>
SplitArray<V> finishTransform(const VynFftTables& tables, SplitArray<V> data, SplitArray<V> spare) {
    const std::size_t quarter = tables.points / 4;
    const float* twiddles = tables.middleTwiddles;
    std::size_t run = 2;
    for (; run < quarter; run *= 4, twiddles += 6 * quarter) {
        if (run >= kWidth<V>) {
            middlePass<0>(data, spare, quarter, run, twiddles);
        } else if constexpr (kWidth<V> > 2) {
            middlePass<2>(data, spare, quarter, run, twiddles);
        }
        const SplitArray<V> result = spare;
        spare = data;
        data = result;
    }
    lastPass(data, tables.points, run);
    return data;
}

enum class Direction { kForward, kInverse };

/// Turns the spectrum of the complex signal into that of the real one, or back, bins 0 and `points`
/// aside. Each bin trades a share of their difference with its conjugated mirror image.
template <Direction Way, class V, class Float>
void untangle(const VynFftTables& tables, SplitArray<V, Float> from, SplitArray<V> to) {
    const std::size_t points = tables.points;
    const auto shares = splitArray<V>(tables.untangleTwiddles, points / 2);
    for (std::size_t i = 0; i < points / 2; i += kWidth<V>) {
        const std::size_t mirrored = points - i - kWidth<V>;
        const auto bin = from[i + 1], image = from[mirrored].reversed().conjugate();
        const auto traded = (bin - image) * (Way == Direction::kForward ? shares[i] : shares[i].conjugate());
        to.set(i + 1, image + traded);
        to.set(mirrored, (bin - traded).conjugate().reversed());
    }
}

template <class V>
void realForward(const VynFftTables& tables, const float* in, float* spectrum, float* work) {
    const std::size_t points = tables.points;
    const auto signal = splitArray<V>(work, points);
    firstPass(tables, signal, [in](std::size_t i) {
        const V first = load<V>(in + 2 * i), second = load<V>(in + 2 * i + kWidth<V>);
        const Complex<V> samples{shuffle<EverySecond<0>>(first, second),
                                 shuffle<EverySecond<1>>(first, second)};
        return Pair<V>{samples, samples};  // Their partners are padding.
    });
    const auto tangled = finishTransform(tables, signal, splitArray<V>(work + 2 * points, points));

    const auto bins = splitArray<V>(spectrum, points + kVynSpectrumPadding);
    untangle<Direction::kForward>(tables, tangled, bins);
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
    untangle<Direction::kInverse>(tables, bins, tangled);
    tangled.re[0] = (bins.re[0] + bins.re[points]) * 0.5f;
    tangled.im[0] = (bins.re[0] - bins.re[points]) * 0.5f;

    // Swapping real and imaginary parts before and after a transform reverses its direction.
    const auto swapped = tangled.swapped(), spare = splitArray<V>(work + 2 * points, points);
    firstPass(tables, spare, [=](std::size_t i) { return radix2Butterfly(swapped, i, points / 2); });
    const auto signal = finishTransform(tables, spare, tangled).swapped();

    // A transform of half the size comes out at half the level.
    const float scale = 0.5f / static_cast<float>(points);
    const auto overlapAdd = [=](std::size_t at, V head, V tail) {
        store(out + at, (2.0f * head + load<V>(overlap + at)) * scale);
        store(overlap + at, 2.0f * tail);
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
void addProduct(const Complex<V>& x, const VynProduct& product, std::size_t i, std::size_t bins) {
    const auto sum = splitArray<V>(product.sum, bins);
    sum.set(i, sum[i] + x * splitArray<V>(product.factor, bins)[i]);
}

template <class V, class... Products>
void addProducts(const float* shared, std::size_t bins, Products... products) {
    for (std::size_t i = 0; i < bins; i += kWidth<V>) {
        const auto x = splitArray<V>(shared, bins)[i];
        (addProduct(x, products, i, bins), ...);
    }
}

template <class V>
void multiplyAccumulate(const float* shared, const VynProduct* products, std::size_t count,
                        std::size_t bins) {
    for (; count >= 4; count -= 4, products += 4) {
        addProducts<V>(shared, bins, products[0], products[1], products[2], products[3]);
    }
    for (std::size_t i = 0; i < count; ++i) addProducts<V>(shared, bins, products[i]);
}

template <class V>
constexpr VynSpectralKernels kKernelsFor{4 * kWidth<V>, realForward<V>, realInverse<V>,
                                         multiplyAccumulate<V>};

}  // namespace
}  // namespace orv
