#include "framework/HostControlList.h"

#include <cstring>

namespace orv {
namespace {

constexpr float kPercentStep = 0.01f;

/// A float counts in steps, an integer as it is. A text has no host value.
std::int32_t ToHostUnits(const ControlValue& value, float step, std::int32_t forText) {
    if (value.Type() == ValueType::String) return forText;
    return value.Type() == ValueType::Float ? TruncateToInt(value.AsFloat() / step) : value.AsInt();
}

}  // namespace

void HostControlList::Build(IORVTechUtility& utility) {
    const std::int32_t count = utility.GetControlCount();
    for (std::int32_t index = 0; index < count; ++index) m_descriptors.push_back(Describe(utility, index));
}

std::optional<std::int32_t> HostControlList::Find(const char* key) const {
    for (std::int32_t index = 0; key && index < std::ssize(m_descriptors); ++index) {
        if (std::strcmp(m_descriptors[index].key, key) == 0) return index;
    }
    return std::nullopt;
}

HostControlDescriptor HostControlList::Describe(IORVTechUtility& utility, std::int32_t index) {
    const auto attribute = [&](ControlAttribute id) {
        ControlValue value;
        utility.GetControlAttribute(index, id, &value);
        return value;
    };
    HostControlDescriptor control{
        Pooled(attribute(AttrKey).AsText()), 0, 1, 0, 0, nullptr, ControlKindInt, 1.0f};
    const float step = attribute(AttrStep).AsFloat();
    const ControlValue defaultValue = attribute(AttrDefault);

    if (defaultValue.Type() == ValueType::Integer) {
        control.defaultValue = defaultValue.AsInt();
        if (attribute(AttrFlags).AsInt() & ControlFlagDecibels) control.kind = ControlKindDecibelInt;
    } else if (defaultValue.Type() == ValueType::Float && step < 1.0f) {
        control.defaultValue = ToHostUnits(defaultValue, step, 0);
        control.kind = step == kPercentStep ? ControlKindPercent : ControlKindFraction;
        control.scale = step == kPercentStep ? 100.0f : 1.0f / step;
    }

    control.itemCount = attribute(AttrEnumCount).AsInt();
    if (control.itemCount != 0) {
        ListItems(utility, index, control);
    } else {
        control.min = ToHostUnits(attribute(AttrMin), step, control.min);
        control.max = ToHostUnits(attribute(AttrMax), step, control.max);
    }
    return control;
}

void HostControlList::ListItems(IORVTechUtility& utility, std::int32_t index,
                                HostControlDescriptor& control) {
    std::vector<const char*>& keys = m_itemKeys.emplace_back();
    std::optional<std::int32_t> defaultPosition;
    EnumItem item;
    for (std::int32_t position = 0; utility.GetEnumItem(index, position, &item) == kUtilityOk; ++position) {
        keys.push_back(Pooled(item.key.c_str()));
        if (!defaultPosition && item.value == control.defaultValue) defaultPosition = position;
    }
    control.kind = ControlKindEnum;
    control.itemKeys = keys.data();
    control.defaultValue = defaultPosition.value_or(control.defaultValue);
}

}  // namespace orv
