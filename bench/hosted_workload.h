#pragma once

#include <memory>

#include "ratio.h"
#include "support/hosted.h"

namespace orv::bench {

/// Music through a speaker technology, by way of the public interface.
inline Workload throughProcess(const char* technology, const std::vector<test::Setting>& settings) {
    auto hosted = std::make_shared<test::Hosted>(technology, kSampleRate, settings);
    return onMusic([hosted](const StereoIo& io, int frames) {
        ChannelNode right{io.right, 1, nullptr};
        ChannelNode left{io.left, 0, &right};
        if (!(*hosted)->Process(&left, &left, frames, 0)) throw std::runtime_error("a block was refused");
    });
}

}  // namespace orv::bench
