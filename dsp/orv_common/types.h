// What every component of the sound-effect library shares: status codes, the channel pair and the
// filter records.
//
// A component is a plain record and a set of functions: create it, run the init for the sample
// rate, write its controls, process blocks. Samples are 32-bit floats with one buffer per channel.
// Word 0 of a component is its enable flag. Nothing here allocates or locks; one object belongs to
// one thread at a time.
//
// A component's `hasRate` tells whether a rate init has run. Until then an enabled one leaves the
// sound as it is and answers `kDspUnsupported`.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace orv {

using DspStatus = std::int32_t;
inline constexpr DspStatus kDspOk = 0;
inline constexpr DspStatus kDspOutOfRange = -1000;  ///< An argument lies outside its limits.
inline constexpr DspStatus kDspUnsupported = -999;  ///< No such mode, or not in this state.
inline constexpr DspStatus kDspNoMemory = -997;     ///< The allocator returned null.
inline constexpr DspStatus kDspNoFftPlan = -996;    ///< No registered plan matches.

struct StereoIo {
    float* left;
    float* right;

    /// The same pair, `frames` further on.
    [[nodiscard]] StereoIo advanced(int frames) const { return {left + frames, right + frames}; }
};

/// The six channels between a matrix decoder and the stage that renders them.
struct SurroundIo {
    float* left;
    float* right;
    float* centre;
    float* lowFrequency;
    float* leftSurround;
    float* rightSurround;
};

/// y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] + a2 y[n-2]: the feedback terms are stored negated.
struct BiquadCoefs {
    float b0, b1, b2, a1, a2;

    bool operator==(const BiquadCoefs&) const = default;
};

/// y[n] = b0 x[n] + b1 x[n-1] + a1 y[n-1], the feedback term negated likewise.
struct FirstOrderCoefs {
    float b0, b1, a1;
};

/// The two delay elements of a biquad in transposed direct form II.
struct BiquadState {
    float s1, s2;
};

inline constexpr BiquadCoefs kIdentityBiquad{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr FirstOrderCoefs kIdentityFirstOrder{1.0f, 0.0f, 0.0f};

constexpr BiquadCoefs asBiquad(const FirstOrderCoefs& c) { return {c.b0, c.b1, 0.0f, c.a1, 0.0f}; }

// A cascade travels as plain floats: its sections back to back, then one output gain.

inline constexpr int kBiquadFloats = 5;

constexpr int sectionsForOrder(int order) { return (order >> 1) + (order & 1); }
constexpr int cascadeFloats(int sections) { return kBiquadFloats * sections + 1; }

template <int Sections>
using CascadeCoefs = std::array<float, cascadeFloats(Sections)>;

inline constexpr CascadeCoefs<1> kIdentityCascade{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

constexpr BiquadCoefs cascadeSection(const float* cascade, int section) {
    const float* c = cascade + kBiquadFloats * section;
    return {c[0], c[1], c[2], c[3], c[4]};
}

constexpr void setCascadeSection(float* cascade, int section, const BiquadCoefs& coefs) {
    float* c = cascade + kBiquadFloats * section;
    c[0] = coefs.b0;
    c[1] = coefs.b1;
    c[2] = coefs.b2;
    c[3] = coefs.a1;
    c[4] = coefs.a2;
}

constexpr float cascadeGain(const float* cascade, int sections) { return cascade[kBiquadFloats * sections]; }

constexpr void setCascadeGain(float* cascade, int sections, float gain) {
    cascade[kBiquadFloats * sections] = gain;
}

/// Inclusive range test that a NaN fails.
template <class T>
constexpr bool inRange(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value >= low && value <= high;
}

constexpr bool isUnitLevel(float value) { return inRange(value, 0.0f, 1.0f); }

}  // namespace orv
