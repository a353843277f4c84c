/*
 * Provides the block loops that the filters and stages share: copying, gain, clipping, delay and
 * level measurement. The functions keep nothing between calls; the delay's memory is a line that
 * the caller passes in. Several loops take a group of samples per step in lanes and finish the
 * remainder singly, so the buffer length need not be a multiple of the lane count.
 */
#include "orv_common/kernels.h"

#include <algorithm>
#include <cstring>

#include "orv_common/lanes.h"

namespace orv {

void orv_common_copy(const float* source, float* destination, int frames) {
    // The test for a positive count also keeps a negative one from becoming a huge unsigned size.
    if (frames > 0 && source != destination) std::memmove(destination, source, frames * sizeof(float));
}

void orv_common_scale(float* buffer, int frames, float gain) {
    for (int i = 0; i < frames; ++i) buffer[i] *= gain;
}

void orv_common_clip(float* buffer, int frames) {
    int i = 0;
    for (; i + kLanes <= frames; i += kLanes) {
        storeLanes(buffer + i, larger(splat(-1.0f), smaller(splat(1.0f), loadLanes(buffer + i))));
    }
    for (; i < frames; ++i) buffer[i] = larger(-1.0f, smaller(1.0f, buffer[i]));
}

void copyStereo(const StereoIo& in, const StereoIo& out, int frames) {
    orv_common_copy(in.left, out.left, frames);
    orv_common_copy(in.right, out.right, frames);
}

void scaleStereo(const StereoIo& io, int frames, float gain) {
    orv_common_scale(io.left, frames, gain);
    orv_common_scale(io.right, frames, gain);
}

void clipStereo(const StereoIo& io, int frames) {
    orv_common_clip(io.left, frames);
    orv_common_clip(io.right, frames);
}

void fillStereo(const StereoIo& io, int frames, float value) {
    std::fill_n(io.left, frames, value);
    std::fill_n(io.right, frames, value);
}

void addStereo(const StereoIo& source, const StereoIo& target, int frames) {
    for (int i = 0; i < frames; ++i) target.left[i] += source.left[i];
    for (int i = 0; i < frames; ++i) target.right[i] += source.right[i];
}

void applyGain(float* buffer, int frames, float gain) {
    // At unity the buffer is not touched at all.
    if (gain != 1.0f) orv_common_scale(buffer, frames, gain);
}

void applyGain(const StereoIo& io, int frames, float gain) {
    if (gain != 1.0f) scaleStereo(io, frames, gain);
}

void applyGainCurve(const StereoIo& io, int frames, const float* gains) {
    for (float* channel : {io.left, io.right}) {
        for (int i = 0; i < frames; ++i) channel[i] *= gains[i];
    }
}

void delayThrough(float* buffer, int frames, float* line, int length) {
    // A delay is a chain of shorter delays, so a long line needs no more than one piece held aside.
    constexpr int kPiece = 256;
    if (frames < 1 || length < 1) return;
    if (length > kPiece) {
        // The newest inputs lie at the end of the line, so that part runs first and its output
        // feeds the older piece. A length of 600 runs as 88, then 256, then 256.
        delayThrough(buffer, frames, line + kPiece, length - kPiece);
        length = kPiece;
    }

    float held[kPiece];
    const int exchanged = std::min(frames, length);
    // The order of the copies matters: the oldest samples are saved before the line shifts, and
    // the line takes the block's end before the block moves. With line a b c and block x y, the
    // block becomes a b and the line c x y.
    orv_common_copy(line, held, exchanged);
    orv_common_copy(line + exchanged, line, length - exchanged);
    orv_common_copy(buffer + frames - exchanged, line + length - exchanged, exchanged);
    orv_common_copy(buffer, buffer + exchanged, frames - exchanged);
    orv_common_copy(held, buffer, exchanged);
}

bool isSilent(const StereoIo& io, int frames) {
    // Negative zero counts as silence, NaN does not, and an empty block is silent.
    for (int i = 0; i < frames; ++i) {
        if (io.left[i] != 0.0f || io.right[i] != 0.0f) return false;
    }
    return true;
}

float peakMagnitude(const float* buffer, int frames) {
    // Starting from zero makes the peak of an empty block 0.
    Lanes peaks{};
    int i = 0;
    for (; i + kLanes <= frames; i += kLanes) peaks = larger(magnitude(loadLanes(buffer + i)), peaks);
    float peak = largestLane(peaks);
    for (; i < frames; ++i) peak = larger(magnitude(buffer[i]), peak);
    return peak;
}

void stereoEnvelope(const float* left, const float* right, int frames, float* envelope) {
    int i = 0;
    for (; i + kLanes <= frames; i += kLanes) {
        // Both channels are loaded before the store, so the envelope may replace either of them in
        // place.
        storeLanes(envelope + i, larger(magnitude(loadLanes(left + i)), magnitude(loadLanes(right + i))));
    }
    for (; i < frames; ++i) envelope[i] = larger(magnitude(left[i]), magnitude(right[i]));
}

int countLocalPeaks(const float* buffer, int frames, float threshold) {
    int count = 0;
    // Fewer than three frames leave nothing to test and give 0.
    for (int i = 1; i < frames - 1; ++i) {
        const float toBeat = larger(larger(magnitude(buffer[i - 1]), magnitude(buffer[i + 1])), threshold);
        // The comparison is strict, so two equal neighbouring maxima count as none. Samples 0.1,
        // -0.8, 0.3 with a threshold of 0.5 give one peak, as 0.8 beats 0.5.
        count += magnitude(buffer[i]) > toBeat;
    }
    return count;
}

}  // namespace orv
