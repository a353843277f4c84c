// The FFT's table of sines and cosines.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

#include "orv_fft/fft.h"

namespace orv {

/// e^(-2 pi i j / size) for j below size / 4, for each pass size. The two parts lie in arrays of their
/// own, so that neighbouring bins load side by side.
class FftTwiddles {
public:
    static constexpr int kFirstPassSize = 16;

    FftTwiddles() {
        for (int size = kFirstPassSize; size <= static_cast<int>(kFftMaxLength); size *= 2) {
            for (int j = 0; j < size / 4; ++j) {
                const double angle = 2.0 * std::numbers::pi * j / size;
                m_real[size / 4 + j] = static_cast<float>(std::cos(angle));
                m_imaginary[size / 4 + j] = static_cast<float>(-std::sin(angle));
            }
        }
    }

    [[nodiscard]] const float* real(int size) const { return &m_real[size / 4]; }
    [[nodiscard]] const float* imaginary(int size) const { return &m_imaginary[size / 4]; }

private:
    std::array<float, kFftMaxLength / 2> m_real{}, m_imaginary{};
};

inline const FftTwiddles& fftTwiddles() {
    static const FftTwiddles kTwiddles;
    return kTwiddles;
}

}  // namespace orv
