// The yardstick of the speaker technologies: twelve biquads on each channel in plain scalar loops,
// one section after another. The shared cascade kernel is measured on the same job.

#include <array>

#include "orv_common/cascade.h"
#include "ratio.h"

namespace orv::bench {
namespace {

// Both suites run this many sections on each of two channels, which makes the 24 biquads named in
// the yardstick.
constexpr int kSections = 12;

struct Equaliser {
    Equaliser() {
        // The feedback terms are added rather than subtracted, so the gain at DC is (b0 + b1 + b2)
        // / (1 - a1 - a2) = 0.0161 / 0.0161 = 1, and twelve sections in a row do not let the level
        // run away.
        constexpr BiquadCoefs kGentlePeak{1.0075f, -1.8615f, 0.8701f, 1.8615f, -0.8776f};
        for (int k = 0; k < kSections; ++k) setCascadeSection(coefs.data(), k, kGentlePeak);
        // The last float is the gain behind the sections, which `coefs{}` leaves at zero. The
        // plain loops do not read it.
        coefs.back() = 1.0f;
    }

    CascadeCoefs<kSections> coefs{};
    std::array<BiquadState, kSections> left{}, right{};
};

void runPlainly(float* buffer, int frames, const float* coefs, BiquadState* states) {
    for (int k = 0; k < kSections; ++k) {
        const auto [b0, b1, b2, a1, a2] = cascadeSection(coefs, k);
        // These are copies, which is why the state is written back after the loop.
        auto [s1, s2] = states[k];
        for (int i = 0; i < frames; ++i) {
            const float x = buffer[i];
            const float y = b0 * x + s1;
            // The order matters: `y` needs the old `s1`, and the new `s1` needs the old `s2`, so
            // `s2` is updated last.
            s1 = b1 * x + s2 + a1 * y;
            s2 = a2 * y + b2 * x;
            buffer[i] = y;
        }
        states[k] = {s1, s2};
    }
}

Workload plainBiquads() {
    // The equaliser lives inside the closure, so the filter state carries over from block to
    // block.
    return onMusic([eq = Equaliser()](const StereoIo& io, int frames) mutable {
        runPlainly(io.left, frames, eq.coefs.data(), eq.left.data());
        runPlainly(io.right, frames, eq.coefs.data(), eq.right.data());
    });
}

Workload cascadeKernel() {
    return onMusic([eq = Equaliser()](const StereoIo& io, int frames) mutable {
        cascadeRunStereo(io, frames, {eq.coefs.data(), eq.left.data()}, {eq.coefs.data(), eq.right.data()},
                         kSections);
    });
}

const Suite kSuite{
    {kBiquadYardstick, plainBiquads},
    {"cascade kernel, the same 24 biquads", cascadeKernel, kBiquadYardstick},
};

}  // namespace
}  // namespace orv::bench
