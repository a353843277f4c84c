// One row of a utility's control table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ControlValue.h"

namespace orv {

/// The result of a utility or designer operation. The DSP library's codes pass through unchanged.
using UtilityStatus = std::int32_t;
inline constexpr UtilityStatus kUtilityOk = 0;
inline constexpr UtilityStatus kUtilityUnsupported = -999;  ///< No such attribute, item, rate or format.
inline constexpr UtilityStatus kUtilityOutOfRange = -1000;  ///< A bad index or value, or a short buffer.
inline constexpr UtilityStatus kUtilityNoBands = -1001;     ///< A parametric EQ has nothing to design.

/// The owned text of labels and keys.
using ORVUtilString = std::string;

enum ControlAttribute : std::int32_t {
    AttrLabel = 0,
    AttrKey = 1,
    AttrFlags = 2,
    AttrGroup = 3,
    AttrMin = 4,
    AttrMax = 5,
    AttrStep = 6,
    AttrDefault = 7,
    AttrEnumCount = 8,
};

/// Hints for a host's user interface.
enum ControlFlags : std::uint32_t {
    ControlFlagToggle = 1,         ///< An on/off switch.
    ControlFlagCustomSetting = 2,  ///< A frequency behind a "Custom" choice, or that of a designer.
    ControlFlagDecibels = 4,
};

struct EnumItem {
    ORVUtilString label;
    ORVUtilString key;
    std::int32_t value = 0;
};

/// A control's type is that of its default. An enumeration has items, 0 for min, max and step, and
/// a default that is an item's value.
struct ControlDescriptor {
    ORVUtilString label;
    ORVUtilString key;
    std::uint32_t group = 0;
    ControlValue min = {}, max = {}, step = {}, defaultValue = {};
    std::uint32_t flags = 0;
    std::vector<EnumItem> items = {};

    /// Both answer `kUtilityUnsupported` for what the row lacks, and leave `out` alone.
    UtilityStatus GetAttribute(std::int32_t attribute, ControlValue* out) const;
    UtilityStatus GetItem(std::int32_t item, EnumItem* out) const;
};

}  // namespace orv
