// The headphone technology against zita-convolver on the same job: 1024 taps from every input to
// either ear, in blocks of 512, on one thread.

#include <zita-convolver.h>

#include <memory>

#include "ratio.h"
#include "support/blob_builder.h"
#include "support/container_builder.h"
#include "support/hosted.h"

namespace orv::bench {
namespace {

constexpr int kBlockFrames = 512;
constexpr int kTaps = 1024;
constexpr int kEars = 2;

/// A loop of noise on every channel, loud enough to keep the limiter at work.
class Source {
public:
    explicit Source(int channels) {
        // The last argument differs for each channel, so no two inputs are given the same noise
        // request.
        for (int c = 0; c < channels; ++c) m_loop.push_back(test::noise(kLoopFrames, 1.0f, c + 1));
    }

    float* block(int channel) { return m_loop[channel].data() + m_at; }
    // The loop is 16 blocks or 8192 frames long and `m_at` moves in whole blocks, so a block never
    // runs past the end: 7680 + 512 wraps to 0.
    void advance() { m_at = (m_at + kBlockFrames) % kLoopFrames; }

private:
    static constexpr int kLoopFrames = 16 * kBlockFrames;

    test::Channels m_loop;
    int m_at = 0;
};

Workload yardstick(int inputs) {
    auto convolver = std::make_shared<Convproc>();
    convolver->set_options(Convproc::OPT_VECTOR_MODE);
    // Quantum, smallest and largest partition are all one block, so the convolver has a single
    // partition size and does its work inside `process`, without helper threads. The 1024 taps
    // make two partitions.
    if (convolver->configure(inputs, kEars, kTaps, kBlockFrames, kBlockFrames, kBlockFrames, 1.0f) != 0) {
        throw std::runtime_error("the yardstick could not be configured");
    }
    for (int path = 0; path < inputs * kEars; ++path) {
        // Even paths go to ear 0 and odd ones to ear 1: path 5 is input 2 to ear 1. The noise is a
        // temporary that lasts until the call returns, which is enough because the convolver
        // transforms the data during the call.
        convolver->impdata_create(path / kEars, path % kEars, 1, test::noise(kTaps, 0.01f, path + 1).data(),
                                  0, kTaps);
    }
    convolver->start_process(0, SCHED_OTHER);

    // `Workload` is a `std::function` and must be copyable, which a `Convproc` is not, hence the
    // shared pointer.
    return [=, source = Source(inputs), ears = test::Channels(kEars, test::silence(kBlockFrames))]() mutable {
        // The input pointer is fetched anew for every block because it moves with the convolver's
        // position in its buffer. The copies in and out are part of the measured time.
        for (int c = 0; c < inputs; ++c) std::copy_n(source.block(c), kBlockFrames, convolver->inpdata(c));
        convolver->process(true);
        for (int ear = 0; ear < kEars; ++ear) {
            std::copy_n(convolver->outdata(ear), kBlockFrames, ears[ear].data());
        }
        source.advance();
        return kBlockFrames;
    };
}

Workload headphones(VynChannelMask layout, bool allStages) {
    const int inputs = channelCount(layout);
    const test::TempFile file(test::container({test::containerRoom(test::noiseRoom(layout, kTaps).blob())},
                                              {test::containerEq(test::noiseHeadphoneEq(128).blob())}));
    // Without `allStages` both bypass keys are on and the limiter is off, which leaves the
    // convolution to be compared with the yardstick.
    const std::vector<test::Setting> settings{
        {"VYN-ZELCS File", file.path()},   {"VYN-Stereo Room Model Id", 0},
        {"VYN-Multi-Ch Room Model Id", 0}, {"VYN-Headphone EQ Id", 0},
        {"VYN-Bypass Reverb", !allStages}, {"VYN-Bypass Headphone EQ", !allStages},
        {"VYN-Limiter", allStages},
    };
    auto hosted = std::make_shared<test::Hosted>("ZEL VYN", kSampleRate, settings, inputs);

    return [=, source = Source(inputs), ears = test::Channels(kEars, test::silence(kBlockFrames))]() mutable {
        // Eight nodes are the limit, so `inputs` must not exceed 8. The list is rebuilt for every
        // block because the source pointers move.
        std::array<ChannelNode, 8> in{};
        // The inputs form a ring, the last node pointing back to the first, while the output list
        // below ends in a null pointer.
        for (int c = 0; c < inputs; ++c) in[c] = {source.block(c), c, &in[(c + 1) % inputs]};
        ChannelNode right{ears[1].data(), 1, nullptr};
        ChannelNode left{ears[0].data(), 0, &right};
        // A refused block ends the run, since it would otherwise count as very fast processing.
        if (!(*hosted)->Process(in.data(), &left, kBlockFrames, 0)) {
            throw std::runtime_error("a block was refused");
        }
        source.advance();
        return kBlockFrames;
    };
}

// These names are also the keys by which the reporter finds the yardstick, so the cases below must
// use the same constants.
constexpr const char* kYardstick8x2 = "yardstick: zita-convolver 8x2";
constexpr const char* kYardstick2x2 = "yardstick: zita-convolver 2x2";

const Suite kSuite{
    {kYardstick8x2, [] { return yardstick(8); }},
    {kYardstick2x2, [] { return yardstick(2); }},
    {"ZEL VYN, 7.1, convolution alone", [] { return headphones(kVynLayout7_1, false); }, kYardstick8x2, 0.8},
    {"ZEL VYN, stereo, convolution alone", [] { return headphones(kVynLayout2_0, false); }, kYardstick2x2,
     1.0},
    {"ZEL VYN, 7.1 with headphone EQ, reverb and limiter", [] { return headphones(kVynLayout7_1, true); },
     kYardstick8x2, 1.5},
};

}  // namespace
}  // namespace orv::bench
