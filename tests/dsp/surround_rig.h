// What the tests of the four surround components share.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "orv_common/types.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {

inline constexpr std::array kSurroundRates{48000, 44100, 32000};

template <class Object>
void initAt(int sampleRate, Object* object, const std::array<DspStatus (*)(Object*), 3>& inits) {
    const auto index = std::ranges::find(kSurroundRates, sampleRate) - kSurroundRates.begin();
    ASSERT_EQ(inits.at(index)(object), kDspOk);
}

/// Exactly as large as promised, dirty and misaligned.
class Scratch {
public:
    explicit Scratch(int floats) : m_bytes(floats * sizeof(float) + kDspAlignment, std::byte{0xff}) {}
    void* data() { return m_bytes.data() + 1; }

private:
    std::vector<std::byte> m_bytes;
};

struct SurroundSignal {
    explicit SurroundSignal(int frames, float value = 0.0f)
        : left(frames, value),
          right(left),
          centre(left),
          lowFrequency(left),
          leftSurround(left),
          rightSurround(left) {}

    SurroundIo ioAt(int at) {
        return {&left[at], &right[at], &centre[at], &lowFrequency[at], &leftSurround[at], &rightSurround[at]};
    }

    bool operator==(const SurroundSignal&) const = default;

    Signal left, right, centre, lowFrequency, leftSurround, rightSurround;
};

/// Full overload on either side and in either phase, with silence in between.
inline StereoSignal abuse(int framesEach) {
    const Signal loud = noise(framesEach, 64.0f);
    StereoSignal all;
    for (const StereoSignal& part :
         {leftOnly(loud), centred(silence(framesEach)), rightOnly(loud), antiphase(loud),
          centred(constant(framesEach, 64.0f)), centred(silence(framesEach))}) {
        all = {joined(all.left, part.left), joined(all.right, part.right)};
    }
    return all;
}

/// Whichever block is refused, creation fails cleanly; and with a workspace it needs no allocator.
template <class Object>
void expectSoundCreation(DspStatus (*create)(Object**, void*, DspAllocator, void*)) {
    TestHeap plenty;
    Object* const whole = plenty.create(create);
    for (int blocks = 0; blocks < plenty.blockCount(); ++blocks) {
        TestHeap heap(blocks);
        Object* object = whole;
        EXPECT_EQ(create(&object, nullptr, TestHeap::allocate, &heap), kDspNoMemory) << blocks;
        EXPECT_EQ(object, nullptr);
    }
    Scratch workspace(2048);
    Object* object = nullptr;
    EXPECT_EQ(create(&object, workspace.data(), nullptr, nullptr), kDspOk);
    EXPECT_EQ(static_cast<void*>(object), alignUp(workspace.data()));
}

}  // namespace orv::test
