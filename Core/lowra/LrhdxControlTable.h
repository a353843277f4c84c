// The controls of Lowra HDX: what each is, and where its value goes.
#pragma once

#include <span>

#include "framework/ControlDescriptor.h"
#include "lowra/LrhdxDspHolder.h"

namespace orv {

/// 120 Hz.
inline constexpr std::int32_t kLrhdxStartSize = 3;

struct LrhdxControl {
    enum class Role {
        Plain,
        SizeChoice,     ///< Decides whether the custom size's controls have any effect.
        CustomSetting,  ///< A change calls for a new design of the custom size.
    };

    struct Binding {
        UtilityStatus (*set)(LrhdxDspHolder& holder, const ControlValue& value, const ControlDescriptor& row);
        ControlValue (*get)(const LrhdxDspHolder& holder);
        Role role = Role::Plain;
    };

    ControlDescriptor descriptor;
    Binding binding;
};

/// In the order of the control indices.
std::span<const LrhdxControl> LrhdxControlTable();

}  // namespace orv
