// The ladder of stages behind both graphic equalisers.
//
// Each stage splits the signal path with a pair of all-pass sections and feeds its band, times the
// gain, into the band path. That path has an equal pair in every stage, which keeps the bands in
// phase with one another. The end of the band path is the output.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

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

/// Two equal first-order all-pass sections in series, on both channels of a frame.
struct AllpassPair {
    Lanes coef, input, first, second;

    AllpassPair(Lanes c, const AllpassPairState& left, const AllpassPairState& right)
        : coef(c),
          input{left.input, right.input},
          first{left.first, right.first},
          second{left.second, right.second} {}

    Lanes operator()(Lanes x) {
        const Lanes between = coef * (x - first) + input;
        second = coef * (between - second) + first;
        first = between;
        input = x;
        return second;
    }

    void save(AllpassPairState& left, AllpassPairState& right) const {
        left = {input[0], first[0], second[0]};
        right = {input[1], first[1], second[1]};
    }
};

/// One frame on its way up the ladder.
struct GeqPaths {
    Lanes signal, bands;
};

/// `bandOf` picks a stage's band out of the split pair that has just run.
template <class Channel, class BandOf>
void runGeqStage(Channel& left, Channel& right, int stage, GeqPaths* paths, int frames, BandOf bandOf) {
    const Lanes coef{left.allpass[stage], right.allpass[stage]};
    const Lanes gain{left.effGain[stage], right.effGain[stage]};
    AllpassPair split(coef, left.state[stage].split, right.state[stage].split);
    AllpassPair bandPath(coef, left.state[stage].bandPath, right.state[stage].bandPath);
    for (int i = 0; i < frames; ++i) {
        const Lanes halfSignal = paths[i].signal * 0.5f;
        const Lanes halfBands = paths[i].bands * 0.5f;
        paths[i].signal = halfSignal + split(halfSignal);
        const Lanes band = bandOf(split) * gain;
        paths[i].bands = (halfBands - band) + bandPath(halfBands + band);
    }
    split.save(left.state[stage].split, right.state[stage].split);
    bandPath.save(left.state[stage].bandPath, right.state[stage].bandPath);
}

/// All stages in place, on two channels with the same number of them. A lone channel takes both seats.
template <class Channel, class BandOf>
void runGeqStages(Channel& left, Channel& right, const StereoIo& io, int frames, BandOf bandOf) {
    constexpr int kPiece = 64;
    GeqPaths paths[kPiece];
    for (int at = 0; at < frames; at += kPiece) {
        const int count = std::min(kPiece, frames - at);
        for (int i = 0; i < count; ++i) paths[i] = {loadFrame(io, at + i), Lanes{}};
        for (int stage = 0; stage < left.bandCount; ++stage)
            runGeqStage(left, right, stage, paths, count, bandOf);
        for (int i = 0; i < count; ++i) storeFrame(io, at + i, paths[i].bands);
    }
}

}  // namespace orv
