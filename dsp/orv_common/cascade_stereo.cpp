// The stereo cascade kernel.
//
// A run of sections is folded in two. Lanes 0 and 1 carry the left and right channel through the
// first half; lanes 2 and 3 carry them through the second half, a few frames behind. All four lanes
// are busy, and within a frame one register feeds the next without a shuffle. The frames go four at
// a time, since fetching a section's coefficients and state costs more than its arithmetic.

#include <algorithm>
#include <array>

#include "orv_common/cascade.h"
#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

/// Frames by which the second half trails: enough that it never waits for the first.
constexpr int kLag = 8;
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

/// Consecutive frames, each with one sample per lane.
template <int Frames>
using Tile = std::array<Lanes, Frames>;

/// Where each lane finds its samples of a tile.
using LaneBuffers = std::array<float*, kLanes>;

template <int Frames>
Tile<Frames> loadTile(const LaneBuffers& from) {
    if constexpr (Frames == 1) {
        return {Lanes{*from[0], *from[1], *from[2], *from[3]}};
    } else {
        return transposed({loadLanes(from[0]), loadLanes(from[1]), loadLanes(from[2]), loadLanes(from[3])});
    }
}

void storeTile(const LaneBuffers& to, const Tile<1>& tile) {
    for (int lane = 0; lane < kLanes; ++lane) *to[lane] = tile[0][lane];
}

void storeTile(const LaneBuffers& to, const Tile<kLanes>& tile) {
    const Tile<kLanes> rows = transposed(tile);
    for (int lane = 0; lane < kLanes; ++lane) storeLanes(to[lane], rows[lane]);
}

template <int Folded>
class FoldedCascade {
public:
    explicit FoldedCascade(const StereoSection* sections) : m_sections(sections) {
        forEachLane([](BiquadLanes& biquads, int lane, const BiquadCoefs& coefs, BiquadState& state) {
            biquads.load(lane, coefs, state);
        });
    }

    void run(const StereoIo io, int frames) {
        const int tiled = frames - frames % kLanes;
        runTiles<kLanes>(io, tiled);
        runTiles<1>(io.advanced(tiled), frames - tiled);
        forEachLane([](BiquadLanes& biquads, int lane, const BiquadCoefs&, BiquadState& state) {
            biquads.saveLane(lane, state);
        });
    }

private:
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

    template <int Frames>
    void runTiles(const StereoIo io, int frames) {
        // Until the second half has input, and once the first has none left, that half stands still.
        constexpr LaneMask kFirstHalf{-1, -1, 0, 0}, kSecondHalf{0, 0, -1, -1}, kBothHalves{-1, -1, -1, -1};
        float unused[Frames]{};
        const auto [left, right] = io;
        const int lag = std::min(kLag, frames);
        for (int i = 0; i < lag; i += Frames) step<Frames>({left + i, right + i, unused, unused}, kFirstHalf);
        for (int i = lag; i < frames; i += Frames) {
            step<Frames>({left + i, right + i, left + i - lag, right + i - lag}, kBothHalves);
        }
        for (int i = frames - lag; i < frames; i += Frames) {
            step<Frames>({unused, unused, left + i, right + i}, kSecondHalf);
        }
    }

    template <int Frames>
    void step(const LaneBuffers& buffers, LaneMask moving) {
        Tile<Frames> tile = loadTile<Frames>(buffers);
#pragma GCC unroll 6
        for (BiquadLanes& biquads : m_biquads) {
            BiquadLanes stepped = biquads;
            for (Lanes& frame : tile) frame = stepped(frame);
            biquads.s1 = moving ? stepped.s1 : biquads.s1;
            biquads.s2 = moving ? stepped.s2 : biquads.s2;
        }
        storeTile(buffers, tile);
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
