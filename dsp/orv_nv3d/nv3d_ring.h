// A delay line whose length may jump between analysis frames without a click.
#pragma once

#include <algorithm>
#include <array>

namespace orv {

inline constexpr int kNv3dRingLength = 224;
inline constexpr int kNv3dCrossfadeLength = 10;

struct Nv3dRing {
    std::array<float, kNv3dRingLength> samples{};
    int write = 0;
    int current = 0, previous = 0;  ///< Read positions: for the present delay, and for the one fading out.
    int delay = kNv3dRingLength;    ///< Never below 1. A delay longer than the ring wraps around.

    [[nodiscard]] int behindWrite(int distance) const {
        const int position = (write - distance) % kNv3dRingLength;
        return position < 0 ? position + kNv3dRingLength : position;
    }

    /// A delay of 0 reads what is about to be overwritten, the oldest sample of all.
    void setDelay(int samplesBehind) {
        current = behindWrite(samplesBehind);
        delay = samplesBehind > 0 ? samplesBehind : kNv3dRingLength;
    }

    void fadeToDelay(int samplesBehind) {
        previous = current;
        setDelay(samplesBehind);
    }
};

// `count` is at most the length of the ring.

inline int nv3dRingAdvance(int position, int count) {
    return position + count - (position + count >= kNv3dRingLength ? kNv3dRingLength : 0);
}

/// Returns the position behind what was read.
inline int orv_nv3d_ringRead(const Nv3dRing& ring, int position, float* destination, int count) {
    const int beforeWrap = std::min(count, kNv3dRingLength - position);
    std::copy_n(ring.samples.data() + position, beforeWrap, destination);
    std::copy_n(ring.samples.data(), count - beforeWrap, destination + beforeWrap);
    return nv3dRingAdvance(position, count);
}

/// Returns the position behind what was written.
inline int orv_nv3d_ringWrite(Nv3dRing& ring, int position, const float* source, int count) {
    const int beforeWrap = std::min(count, kNv3dRingLength - position);
    std::copy_n(source, beforeWrap, ring.samples.data() + position);
    std::copy_n(source + beforeWrap, count - beforeWrap, ring.samples.data());
    return nv3dRingAdvance(position, count);
}

/// Reads at the present delay, blending in the previous one while `fadePosition` is inside the fade.
inline void orv_nv3d_crossfadeRead(Nv3dRing& ring, int fadePosition, float* destination, int count) {
    ring.current = orv_nv3d_ringRead(ring, ring.current, destination, count);
    const int fading = std::min(kNv3dCrossfadeLength - fadePosition, count);
    for (int i = 0; i < fading; ++i) {
        const float weight = static_cast<float>(fadePosition + i) * 0.1f;
        destination[i] =
            ring.samples[nv3dRingAdvance(ring.previous, i)] * (1.0f - weight) + destination[i] * weight;
    }
    ring.previous = nv3dRingAdvance(ring.previous, count);
}

}  // namespace orv
