/*
 * Answers a host's questions about one control by copying the asked-for attribute or enumeration
 * item out of the row.
 */
#include "framework/ControlDescriptor.h"

namespace orv {

UtilityStatus ControlDescriptor::GetAttribute(std::int32_t attribute, ControlValue* out) const {
    switch (attribute) {
    case AttrLabel: *out = ControlValue(label); break;
    case AttrKey: *out = ControlValue(key); break;
    case AttrFlags: *out = static_cast<std::int32_t>(flags); break;
    case AttrGroup: *out = static_cast<std::int32_t>(group); break;
    case AttrMin: *out = min; break;
    case AttrMax: *out = max; break;
    case AttrStep: *out = step; break;
    case AttrDefault: *out = defaultValue; break;
    // 0 for a control that is not an enumeration.
    case AttrEnumCount: *out = static_cast<std::int32_t>(items.size()); break;
    default: return kUtilityUnsupported;
    }
    return kUtilityOk;
}

UtilityStatus ControlDescriptor::GetItem(std::int32_t item, EnumItem* out) const {
    // The signed size lets one comparison refuse an index past the end, and every index when there
    // are no items.
    if (item < 0 || item >= std::ssize(items)) return kUtilityUnsupported;
    *out = items[item];
    return kUtilityOk;
}

}  // namespace orv
