// Complex numbers in lanes, for a lane type V that is a float or a vector of floats.
//
// Files with different instruction sets include this one. Everything is therefore local to the
// including file and calls no function of the standard library, which the linker would share.
#pragma once

#include <cstddef>
#include <utility>

namespace orv {
namespace {

template <class V>
constexpr std::size_t kWidth = sizeof(V) / sizeof(float);

template <class V>
using LaneIndices = std::make_index_sequence<kWidth<V>>;

template <class V>
V load(const float* from) {
    V lanes;
    __builtin_memcpy(&lanes, from, sizeof lanes);
#ifdef __SSE2__
    // Pins the value in a register. GCC would load it again for each use, and loads are the bottleneck.
    asm("" : "+x"(lanes));
#endif
    return lanes;
}

template <class V>
void store(float* to, V lanes) {
    __builtin_memcpy(to, &lanes, sizeof lanes);
}

/// Lane i of the result is element `Order::source(i, width)` of a and b laid end to end.
template <class Order, class V, std::size_t... Lane>
V shuffle(V a, V b, std::index_sequence<Lane...>) {
    if constexpr (kWidth<V> == 1) {
        return Order::source(0, 1) == 0 ? a : b;
    } else {
        return __builtin_shufflevector(a, b, Order::source(Lane, kWidth<V>)...);
    }
}

template <class Order, class V>
V shuffle(V a, V b) {
    return shuffle<Order>(a, b, LaneIndices<V>());
}

struct Reversed {
    static constexpr std::size_t source(std::size_t lane, std::size_t width) { return width - 1 - lane; }
};

template <std::size_t First>
struct EverySecond {
    static constexpr std::size_t source(std::size_t lane, std::size_t /*width*/) { return First + 2 * lane; }
};

/// The first or second half of what results from taking `Run` elements of a and of b in turn.
template <std::size_t Run, std::size_t Half>
struct Zipped {
    static constexpr std::size_t source(std::size_t lane, std::size_t width) {
        const std::size_t position = Half * width + lane;
        const std::size_t turn = position / Run;
        return turn % 2 * width + turn / 2 * Run + position % Run;
    }
};

/// Writes `Run` elements of each vector in turn.
template <std::size_t Run, class V>
void storeInterleaved(float* to, V a, V b) {
    store(to, shuffle<Zipped<Run, 0>>(a, b));
    store(to + kWidth<V>, shuffle<Zipped<Run, 1>>(a, b));
}

template <std::size_t Run, class V>
void storeInterleaved(float* to, V a, V b, V c, V d) {
    using Low = Zipped<Run, 0>;
    using High = Zipped<Run, 1>;
    storeInterleaved<2 * Run>(to, shuffle<Low>(a, b), shuffle<Low>(c, d));
    storeInterleaved<2 * Run>(to + 2 * kWidth<V>, shuffle<High>(a, b), shuffle<High>(c, d));
}

template <class V>
struct Complex {
    V re, im;

    Complex operator+(const Complex& z) const { return {re + z.re, im + z.im}; }
    Complex operator-(const Complex& z) const { return {re - z.re, im - z.im}; }
    Complex operator*(const Complex& z) const { return {re * z.re - im * z.im, re * z.im + im * z.re}; }

    [[nodiscard]] Complex conjugate() const { return {re, -im}; }
    [[nodiscard]] Complex timesI() const { return {-im, re}; }
    [[nodiscard]] Complex reversed() const { return {shuffle<Reversed>(re, re), shuffle<Reversed>(im, im)}; }
};

/// An array of complex numbers whose real and imaginary parts lie apart.
template <class V, class Float = float>
struct SplitArray {
    Float* re;
    Float* im;

    Complex<V> operator[](std::size_t i) const { return {load<V>(re + i), load<V>(im + i)}; }

    void set(std::size_t i, const Complex<V>& z) const {
        store(re + i, z.re);
        store(im + i, z.im);
    }

    /// Sets elements i, i + stride and so on.
    template <class... Values>
    void setEvery(std::size_t stride, std::size_t i, const Values&... z) const {
        ((set(i, z), i += stride), ...);
    }

    [[nodiscard]] SplitArray swapped() const { return {im, re}; }
};

template <class V, class Float>
SplitArray<V, Float> splitArray(Float* floats, std::size_t length) {
    return {floats, floats + length};
}

}  // namespace
}  // namespace orv
