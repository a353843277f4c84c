// An engine instance for tests, and the direct convolution that it is held against.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "support/blob_builder.h"

namespace orv::test {

using Channels = std::vector<Signal>;

// Channel c hands 1000 + c to noise, so a channel gets the same number whatever the count is.
inline Channels noiseChannels(int count, int frames, float amplitude = 0.5f) {
    Channels channels;
    for (int c = 0; c < count; ++c) channels.push_back(noise(frames, amplitude, 1000 + c));
    return channels;
}

/// In double precision, cut to the input's length.
inline Signal convolved(const Signal& input, const FixedFilter& filter, std::size_t maxTaps = SIZE_MAX) {
    std::vector<double> sums(input.size());
    for (std::size_t k = 0; k < std::min(filter.taps.size(), maxTaps); ++k) {
        const double tap = filter.tap(k);
        // Starting at k keeps i - k from going below zero and treats all that comes before the
        // input as silence: tap 2 first adds input[0] to sums[2]. A tap beyond the input's end
        // adds nothing.
        for (std::size_t i = k; i < input.size(); ++i) sums[i] += tap * static_cast<double>(input[i - k]);
    }
    return {sums.begin(), sums.end()};
}

// Owns one instance until destruction, so it cannot be copied: two owners would destroy the same
// instance twice.
class Engine {
public:
    explicit Engine(const VynCreateConfig& config = {}) {
        EXPECT_EQ(vyn_create(&m_instance, &config), VYN_OK);
    }
    // Takes over an instance that already exists, such as one that vyn_init set up in the caller's
    // memory. That memory must outlive this object, whose destructor calls vyn_destroy on it.
    explicit Engine(VynInstance* instance) : m_instance(instance) {}
    ~Engine() { EXPECT_EQ(vyn_destroy(m_instance), VYN_OK); }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] VynInstance* instance() const { return m_instance; }

    // The engine gets only an address, so T must be at least as wide as the value that it reads
    // for id.
    template <class T>
    VynStatus set(VynParamId id, const T& value) {
        return vyn_setParam(m_instance, id, &value);
    }

    VynStatus trigger(VynParamId id) { return vyn_setParam(m_instance, id, nullptr); }
    VynStatus load(const TestRoom& room) { return set(ZEL_PARAM_VYN_ROOM_MODEL_BLOB, room.blob()[0]); }
    VynStatus load(const TestHeadphoneEq& eq) { return set(ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB, eq.blob()[0]); }

    template <class T = std::int32_t>
    T get(VynParamId id) {
        // Zeroed first, so that bytes which a parameter narrower than T does not write read as
        // zero.
        T value{};
        EXPECT_EQ(vyn_getParam(m_instance, id, &value), VYN_OK);
        return value;
    }

    /// No latency, no reverberation, no limiter: what comes out is the convolution alone.
    void makeDry(VynChannelMask inputMask = kVynLayout2_0) {
        EXPECT_EQ(set(ZEL_PARAM_INPUT_CHANNEL_MASK_I64, inputMask), VYN_OK);
        set(ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32, 0);
        set(ZEL_PARAM_VYN_BYPASS_REVERB_I32, 1);
        set(ZEL_PARAM_VYN_LIMITER_I32, 0);
    }

    VynStatus process(const Channels& input, StereoSignal& output, int start, int frames) {
        std::vector<const void*> in;
        for (const Signal& channel : input) in.push_back(channel.data() + start);
        void* const out[] = {output.left.data() + start, output.right.data() + start};
        return vyn_process(m_instance, in.data(), 1, VynSampleFormat::kFloat32, out, 1,
                           VynSampleFormat::kFloat32, frames);
    }

    VynStatus statusOf(const Channels& input) {
        StereoSignal output = centred(input[0]);
        return process(input, output, 0, output.frames());
    }

    StereoSignal render(const Channels& input, int framesPerCall = INT32_MAX) {
        // A sample that the engine fails to write stays at 99 and shows up in the comparison.
        StereoSignal output = centred(Signal(input[0].size(), 99.0f));
        for (int start = 0, frames = 0; start < output.frames(); start += frames) {
            // The last call takes what is left: 3000 frames in calls of 441 make six full calls
            // and one of 354.
            frames = std::min(framesPerCall, output.frames() - start);
            EXPECT_EQ(process(input, output, start, frames), VYN_OK);
        }
        return output;
    }

private:
    VynInstance* m_instance = nullptr;
};

}  // namespace orv::test
