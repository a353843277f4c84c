// Whole-block operations on sample buffers. None of them does anything for `frames` below 1.
#pragma once

#include "orv_common/types.h"

namespace orv {

/// The buffers may overlap or be the same.
void orv_common_copy(const float* source, float* destination, int frames);
void orv_common_scale(float* buffer, int frames, float gain);
/// Limits every sample to -1..1.
void orv_common_clip(float* buffer, int frames);

// The same for a channel pair.

void copyStereo(const StereoIo& in, const StereoIo& out, int frames);
void scaleStereo(const StereoIo& io, int frames, float gain);
void clipStereo(const StereoIo& io, int frames);
void fillStereo(const StereoIo& io, int frames, float value);

/// Adds `source` to `target`, channel by channel.
void addStereo(const StereoIo& source, const StereoIo& target, int frames);

/// A stage gain: skipped when it is exactly 1.
void applyGain(float* buffer, int frames, float gain);
void applyGain(const StereoIo& io, int frames, float gain);

/// Multiplies each frame by its own gain.
void applyGainCurve(const StereoIo& io, int frames, const float* gains);

/// Delays a buffer in place by `length` samples. `line` carries the last `length` inputs, oldest first.
void delayThrough(float* buffer, int frames, float* line, int length);

/// True when every sample of both channels is exactly 0.
bool isSilent(const StereoIo& io, int frames);
float peakMagnitude(const float* buffer, int frames);

/// envelope[i] = the larger magnitude of the two channels.
void stereoEnvelope(const float* left, const float* right, int frames, float* envelope);

/// Samples whose magnitude exceeds both neighbours' and the threshold. The two ends never count.
int countLocalPeaks(const float* buffer, int frames, float threshold);

}  // namespace orv
