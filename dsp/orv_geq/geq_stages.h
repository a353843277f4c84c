// The ladder of stages behind both graphic equalisers.
//
// Each stage splits the signal path with a pair of all-pass sections and feeds its band, times the
// gain, into the band path. That path has an equal pair in every stage, which keeps the bands in
// phase with one another. The end of the band path is the output.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "orv_common/lanes.h"
#include "orv_geq/geq.h"

namespace orv {

/// Every all-pass coefficient is a whole number of 1024ths.
template <std::size_t Stages>
constexpr std::array<float, Stages> in1024ths(const int (&numerators)[Stages]) {
    std::array<float, Stages> coefs{};
    for (std::size_t k = 0; k < Stages; ++k) coefs[k] = static_cast<float>(numerators[k]) / 1024.0f;
    return coefs;
}

/// Two equal first-order all-pass sections in series, in each lane.
struct AllpassPair {
    Lanes coef{}, input{}, first{}, second{};

    Lanes operator()(Lanes x) {
        const Lanes between = coef * (x - first) + input;
        second = coef * (between - second) + first;
        first = between;
        input = x;
        return second;
    }

    void load(int lane, float c, const AllpassPairState& state) {
        coef[lane] = c;
        input[lane] = state.input;
        first[lane] = state.first;
        second[lane] = state.second;
    }

    [[nodiscard]] AllpassPairState stateOf(int lane) const {
        return {input[lane], first[lane], second[lane]};
    }
};

/// One frame on its way up the ladder. Lanes 0 and 1 are the left and right signal path, lanes 2 and 3
/// the band paths.
struct GeqFrame {
    Lanes paths;
    Lanes band;  ///< Split off by the rung below and still to be fed into the band paths.
};

/// The split of one stage beside the band path of the stage before, which fills all four lanes.
struct GeqRung {
    AllpassPair pairs;
    Lanes gain{};

    /// `bandOf` picks the stage's band out of the pair that has just run.
    template <class BandOf>
    GeqFrame operator()(GeqFrame frame, BandOf bandOf) {
        const Lanes half = frame.paths * 0.5f;
        const Lanes paths = (half - frame.band) + pairs(half + frame.band);
        return {paths, pick<0, 1, 4, 5>(Lanes{}, bandOf(pairs) * gain)};
    }
};

/// A few frames go up together, so that a rung is fetched once for them all.
template <int Frames, class BandOf>
void climbRungs(std::span<GeqRung> rungs, const StereoIo& io, BandOf bandOf) {
    GeqFrame tile[Frames];
    for (int i = 0; i < Frames; ++i) tile[i] = {loadFrame(io, i), Lanes{}};
    for (GeqRung& rung : rungs) {
        for (GeqFrame& frame : tile) frame = rung(frame, bandOf);
    }
    for (int i = 0; i < Frames; ++i) storeFrame(io, i, pick<2, 3, 2, 3>(tile[i].paths));
}

/// All stages in place, on two channels with the same number of them. A lone channel takes both seats.
template <class Channel, class BandOf>
void runGeqStages(Channel& left, Channel& right, const StereoIo& io, int frames, BandOf bandOf) {
    constexpr int kTile = 8;
    const int stages = left.bandCount;
    Channel* const channels[] = {&left, &right};
    std::array<GeqRung, kGeq10Bands + 1> ladder;
    for (int side = 0; side < 2; ++side) {
        const Channel& channel = *channels[side];
        for (int k = 0; k < stages; ++k) {
            ladder[k].gain[side] = channel.effGain[k];
            ladder[k].pairs.load(side, channel.allpass[k], channel.state[k].split);
            ladder[k + 1].pairs.load(2 + side, channel.allpass[k], channel.state[k].bandPath);
        }
    }

    const std::span rungs = std::span(ladder).first(stages + 1);
    int at = 0;
    for (; at + kTile <= frames; at += kTile) climbRungs<kTile>(rungs, io.advanced(at), bandOf);
    for (; at < frames; ++at) climbRungs<1>(rungs, io.advanced(at), bandOf);

    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < stages; ++k) {
            channels[side]->state[k] = {ladder[k].pairs.stateOf(side), ladder[k + 1].pairs.stateOf(2 + side)};
        }
    }
}

}  // namespace orv
