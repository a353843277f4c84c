// The bass enhancer's running state.
#pragma once

#include <array>

#include "orv_common/types.h"
#include "orv_lrhd/lrhd_gain_law.h"

namespace orv {

struct LrhdChannelState {
    using Resonators = std::array<BiquadState, 2>;

    std::array<float, 2> lowPass{};
    Resonators audio{};
    Resonators analysis{};
    float envelope = 0.0f;
    BiquadState clarity{};
};

struct LrhdState {
    LrhdChannelState left;  ///< Also serves the sum, in mono.
    LrhdChannelState right;
    LrhdLevelRange range;
    float gain = 0.0f;
};

}  // namespace orv
