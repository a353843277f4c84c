// Measurements of sound, in double precision.
#pragma once

#include <complex>
#include <span>

namespace orv::test {

using Samples = std::span<const float>;

double toDb(double ratio);
double peak(Samples samples);
double rms(Samples samples);
bool allFinite(Samples samples);

/// What is left once filters and gains have settled.
inline Samples secondHalf(Samples samples) { return samples.subspan(samples.size() / 2); }

/// Position of the first sample whose magnitude exceeds the threshold, or -1.
int onset(Samples samples, double threshold = 0.0);

/// Amplitude of the sine of this frequency that the samples hold.
double amplitudeAt(Samples samples, double frequencyHz, int sampleRate);

/// The frequency response that an impulse response describes.
std::complex<double> responseAt(Samples impulseResponse, double frequencyHz, int sampleRate);
double gainDbAt(Samples impulseResponse, double frequencyHz, int sampleRate);

/// Infinite when the lengths differ or a sample is NaN.
double largestDifference(Samples actual, Samples expected);

/// How far the difference of the two lies below `expected`, in dB.
double agreementDb(Samples actual, Samples expected);

}  // namespace orv::test
