// The wrapper's levels.
#pragma once

#include <cstdint>

namespace orv {

/// A level that the listener sets, within a ceiling that the maker of the device sets. A split below 1
/// divides that range in two: the level moves in the lower part, or with the boost in the upper.
struct ScaledLevel {
    float level = 0.0f;
    float maxLevel = 1.0f;
    float split = 1.0f;
    std::int32_t boostEnable = 0;

    [[nodiscard]] float Effective() const {
        if (split >= 1.0f) return maxLevel * level;
        const float boundary = maxLevel * split;
        return boostEnable ? (maxLevel - boundary) * level + boundary : level * boundary;
    }
};

}  // namespace orv
