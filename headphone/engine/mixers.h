// The stages that only add and scale channels. They keep no state. Inputs are in mask order.
#pragma once

#include <cstdint>

namespace orv {

/// Folds every speaker into the ear on its side, or into both from the middle. LFE is left out.
void vyn_downmix_process(const float* const* inputs, float* const* ears, std::uint32_t frames,
                         std::uint32_t mask);

/// Passes L and R straight to the ears. An ear whose channel is absent is left as it is.
void vyn_conv_bypassCopy(const float* const* inputs, float* const* ears, std::uint32_t mask,
                         std::uint32_t frames);

/// Shares the sum of left and right between a new centre and the two sides; their difference stays.
void vyn_superStereo_process(float* centre, float* left, float* right, float centreFactor, float sideFactor,
                             std::uint32_t frames);

}  // namespace orv
