#include "orv_design/stability.h"

#include <cmath>

namespace orv {

bool isStable(const BiquadCoefs& section) {
    // The stability triangle, in double so that the test itself does not round.
    const auto a1 = static_cast<double>(section.a1);
    const auto a2 = static_cast<double>(section.a2);
    return std::isfinite(section.b0) && std::isfinite(section.b1) && std::isfinite(section.b2) && a2 > -1.0 &&
           std::fabs(a1) < 1.0 - a2;
}

bool isStable(const FirstOrderCoefs& section) { return isStable(asBiquad(section)); }

bool isStableCascade(const float* cascade, int nSections) {
    for (int k = 0; k < nSections; ++k) {
        if (!isStable(cascadeSection(cascade, k))) return false;
    }
    return std::isfinite(cascadeGain(cascade, nSections));
}

}  // namespace orv
