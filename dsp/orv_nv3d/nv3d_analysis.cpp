// The analysis of the adaptive stage: width, loudness and balance, once per frame.

#include <algorithm>
#include <cmath>

#include "orv_common/lanes.h"
#include "orv_nv3d/nv3d_adaptive.h"

namespace orv {
namespace {

/// Keeps the ratios finite in silence.
constexpr float kFloor = 1e-5f;

float power(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float rootMeanSquare(float energy, const Nv3dTuning& tuning) {
    return std::sqrt(energy / static_cast<float>(tuning.frameLength));
}

/// Rises within a quarter of a second and falls over six.
float smooth(float smoothed, float now, const Nv3dTuning& tuning) {
    const float kept = now > smoothed ? tuning.attack : tuning.release;
    return (1.0f - kept) * now + kept * smoothed;
}

/// Stays clear of 1, where the network's feedback would ring for ever.
float pathGainFactor(float widthRatio, const Nv3dLaws& laws) {
    const float wanted = power(0.8f * widthRatio, laws.gainExponent);
    if (wanted > laws.gainLimit) return laws.gainLimit;
    return wanted >= 1.0f ? larger(wanted, 1.25f) : smaller(larger(wanted, 0.2f), 0.8f);
}

/// A narrow input leaves by the direct tap, a wide one by the delayed tap.
void setPathGains(Nv3dAdaptation& adaptation, float factor) {
    const float square = factor * factor;
    if (factor < 1.0f) {
        adaptation.directGain = 1.0f;
        adaptation.delayedGain = adaptation.feedbackGain = square;
    } else {
        adaptation.delayedGain = 1.0f;
        adaptation.directGain = adaptation.feedbackGain = 1.0f / square;
    }
}

float outputScaleFor(float sumLevel) { return smaller(0.3f * power(sumLevel, 0.3f) / sumLevel, 2.5f); }

/// Samples by which a channel's delays shorten: up to all of the base delay for the louder channel,
/// and negative, down to the length of the ring, for the softer one.
float leadFor(float ownLevel, float otherLevel, const Nv3dObject& nv3d) {
    const float lead = (1.0f - power(otherLevel / (ownLevel + kFloor), nv3d.laws.balanceExponent)) *
                       static_cast<float>(nv3d.delay);
    return larger(lead, static_cast<float>(nv3d.delay - kNv3dRingLength));
}

float balanceGainFor(float lead) {
    const float boost = power(std::floor(magnitude(lead) + 1.0f), 0.2f);
    return std::clamp(lead >= 0.0f ? boost : 1.0f / boost, 0.5f, 2.0f);
}

void moveDelays(Nv3dChannel& channel, float lead, const Nv3dObject& nv3d) {
    const int delay = nv3d.delay - static_cast<int>(lead);
    channel.input.fadeToDelay(nv3d.tuning->frameLength + delay);
    channel.feedback.fadeToDelay(delay);
}

void orv_nv3d_analyseBalance(Nv3dObject& nv3d, float leftRms, float rightRms) {
    Nv3dAdaptation& adaptation = nv3d.adaptation;
    adaptation.leftLevel = smooth(adaptation.leftLevel, leftRms, *nv3d.tuning);
    adaptation.rightLevel = smooth(adaptation.rightLevel, rightRms, *nv3d.tuning);
    const float leftLead = leadFor(adaptation.leftLevel, adaptation.rightLevel, nv3d);
    const float rightLead = leadFor(adaptation.rightLevel, adaptation.leftLevel, nv3d);
    adaptation.leftGain = balanceGainFor(leftLead);
    adaptation.rightGain = balanceGainFor(rightLead);
    moveDelays(nv3d.work->left, leftLead, nv3d);
    moveDelays(nv3d.work->right, rightLead, nv3d);
}

}  // namespace

void orv_nv3d_analyseFrame(Nv3dObject& nv3d) {
    const Nv3dTuning& tuning = *nv3d.tuning;
    Nv3dAdaptation& adaptation = nv3d.adaptation;
    Nv3dWork& work = *nv3d.work;

    const float leftRms = rootMeanSquare(work.energies.left, tuning);
    const float rightRms = rootMeanSquare(work.energies.right, tuning);
    const float width =
        rootMeanSquare(work.energies.difference, tuning) / std::sqrt(leftRms * rightRms + kFloor);
    adaptation.widthRatio = smooth(adaptation.widthRatio, power(width, nv3d.laws.ratioExponent), tuning);
    setPathGains(adaptation, pathGainFactor(adaptation.widthRatio, nv3d.laws));

    work.sumLevel = smooth(work.sumLevel, rootMeanSquare(work.energies.sum, tuning), tuning) + kFloor;
    adaptation.outputScale = outputScaleFor(work.sumLevel);

    orv_nv3d_analyseBalance(nv3d, leftRms, rightRms);
    adaptation.crossfadePosition = 0;
    work.energies = {};
}

float nv3dAnalysisLevel(float widthRatio) { return std::clamp(power(widthRatio, 0.7f), 1.0f, 2.5f); }

}  // namespace orv
