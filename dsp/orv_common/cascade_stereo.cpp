// The stereo cascade kernel.
//
// A run of sections is folded in two. Lanes 0 and 1 carry the left and right channel through the
// first half; lanes 2 and 3 carry them through the second half, a few frames behind. All four lanes
// are busy, and within a frame one register feeds the next without a shuffle.

#include <algorithm>
#include <array>

#include "orv_common/cascade.h"
#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

/// Frames by which the second half trails: enough that it never waits for the first.
constexpr int kLag = 4;
constexpr int kMaxFoldedSections = 6;
constexpr int kMaxSectionsPerPass = 2 * kMaxFoldedSections;

struct StereoSection {
    BiquadCoefs coefs[2];
    BiquadState* state[2];

    /// True for an unused equaliser band whose tail has died away.
    [[nodiscard]] bool isIdle() const {
        const auto silent = [](const BiquadState* s) { return s->s1 == 0.0f && s->s2 == 0.0f; };
        return coefs[0] == kIdentityBiquad && coefs[1] == kIdentityBiquad && silent(state[0]) &&
               silent(state[1]);
    }
};

template <int Folded>
class FoldedCascade {
public:
    explicit FoldedCascade(const StereoSection* sections) : m_sections(sections) {
        forEachLane([](BiquadLanes& biquads, int lane, const BiquadCoefs& coefs, BiquadState& state) {
            biquads.load(lane, coefs, state);
        });
    }

    void run(const StereoIo io, int frames) {
        // Until the second half has input, and once the first has none left, that half stands still.
        const int lag = std::min(kLag, frames);
        for (int i = 0; i < lag; ++i) storeFrame(io, i, stepOnly(LaneMask{-1, -1, 0, 0}, loadFrame(io, i)));
        for (int i = lag; i < frames; ++i) {
            const Lanes y = step(Lanes{io.left[i], io.right[i], io.left[i - lag], io.right[i - lag]});
            storeFrame(io, i, y);
            storeFrame(io, i - lag, swapHalves(y));
        }
        for (int i = frames - lag; i < frames; ++i) {
            storeFrame(io, i, swapHalves(stepOnly(LaneMask{0, 0, -1, -1}, swapHalves(loadFrame(io, i)))));
        }
        forEachLane([](BiquadLanes& biquads, int lane, const BiquadCoefs&, BiquadState& state) {
            biquads.saveLane(lane, state);
        });
    }

private:
    static Lanes swapHalves(Lanes x) { return pick<2, 3, 0, 1>(x); }

    template <class Visit>
    void forEachLane(Visit visit) {
#pragma GCC unroll 6
        for (int k = 0; k < Folded; ++k) {
#pragma GCC unroll 4
            for (int lane = 0; lane < kLanes; ++lane) {
                const StereoSection& section = m_sections[k + lane / 2 * Folded];
                visit(m_biquads[k], lane, section.coefs[lane % 2], *section.state[lane % 2]);
            }
        }
    }

    Lanes step(Lanes x) {
#pragma GCC unroll 6
        for (BiquadLanes& biquads : m_biquads) x = biquads(x);
        return x;
    }

    Lanes stepOnly(LaneMask moving, Lanes x) {
#pragma GCC unroll 6
        for (BiquadLanes& biquads : m_biquads) {
            const Lanes s1 = biquads.s1;
            const Lanes s2 = biquads.s2;
            x = biquads(x);
            biquads.s1 = moving ? biquads.s1 : s1;
            biquads.s2 = moving ? biquads.s2 : s2;
        }
        return x;
    }

    const StereoSection* m_sections;
    std::array<BiquadLanes, Folded> m_biquads;
};

template <int Folded>
[[gnu::flatten]] void runFolded(const StereoSection* sections, const StereoIo& io, int frames) {
    FoldedCascade<Folded>(sections).run(io, frames);
}

/// `sections` has room for one more than an odd `count`.
void runPass(StereoSection* sections, int count, const StereoIo& io, int frames) {
    static constexpr std::array kKernels{runFolded<1>, runFolded<2>, runFolded<3>,
                                         runFolded<4>, runFolded<5>, runFolded<6>};
    static_assert(kKernels.size() == kMaxFoldedSections);

    BiquadState unused{};
    if (count % 2 != 0) sections[count++] = {{kIdentityBiquad, kIdentityBiquad}, {&unused, &unused}};
    kKernels[count / 2 - 1](sections, io, frames);
}

}  // namespace

void cascadeRunStereo(const StereoIo& io, int frames, CascadeChannel left, CascadeChannel right,
                      int nSections) {
    if (frames < 1) return;
    for (int k = 0; k < nSections;) {
        StereoSection pass[kMaxSectionsPerPass];
        int count = 0;
        for (; k < nSections && count < kMaxSectionsPerPass; ++k) {
            pass[count] = {{cascadeSection(left.coefs, k), cascadeSection(right.coefs, k)},
                           {left.state + k, right.state + k}};
            if (!pass[count].isIdle()) ++count;
        }
        if (count > 0) runPass(pass, count, io, frames);
    }
    applyGain(io.left, frames, cascadeGain(left.coefs, nSections));
    applyGain(io.right, frames, cascadeGain(right.coefs, nSections));
}

}  // namespace orv
