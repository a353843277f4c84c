#include "framework/HostControlList.h"

#include <algorithm>
#include <cstring>

#include "framework/UtilityQueries.h"

namespace orv {
namespace {

constexpr float kPercentStep = 0.01f;

/// A float counts in steps, an integer as it is. A text has no host value.
std::int32_t ToHostUnits(const ControlValue& value, float step, std::int32_t forText) {
    if (value.Type() == ValueType::kString) return forText;
    return value.Type() == ValueType::kFloat ? TruncateToInt(value.AsFloat() / step) : value.AsInt();
}

}  // namespace

void HostControlList::Build(IORVTechUtility& utility) {
    const std::int32_t count = utility.GetControlCount();
    for (std::int32_t index = 0; index < count; ++index) {
        const ControlDescriptor row = DescriptorOf(utility, index);
        m_descriptors.push_back(Describe(row));
        std::vector<std::int32_t>& values = m_itemValues.emplace_back();
        for (const EnumItem& item : row.items) values.push_back(item.value);
    }
}

std::optional<std::int32_t> HostControlList::Find(const char* key) const {
    for (std::int32_t index = 0; key && index < std::ssize(m_descriptors); ++index) {
        if (std::strcmp(m_descriptors[index].key, key) == 0) return index;
    }
    return std::nullopt;
}

HostControlDescriptor HostControlList::Describe(const ControlDescriptor& row) {
    HostControlDescriptor control{Pooled(row.key), 0, 1, 0, 0, nullptr, ControlKindInt, 1.0f};

    const float step = row.step.AsFloat();
    if (row.defaultValue.Type() == ValueType::kInteger) {
        control.defaultValue = row.defaultValue.AsInt();
        if (row.flags & ControlFlagDecibels) control.kind = ControlKindDecibelInt;
    } else if (row.defaultValue.Type() == ValueType::kFloat && step < 1.0f) {
        control.defaultValue = ToHostUnits(row.defaultValue, step, 0);
        control.kind = step == kPercentStep ? ControlKindPercent : ControlKindFraction;
        control.scale = step == kPercentStep ? 100.0f : 1.0f / step;
    }

    if (row.items.empty()) {
        control.min = ToHostUnits(row.min, step, control.min);
        control.max = ToHostUnits(row.max, step, control.max);
    } else {
        ListItems(row.items, control);
    }
    return control;
}

/// A default that is no item's value stays as it is.
void HostControlList::ListItems(const std::vector<EnumItem>& items, HostControlDescriptor& control) {
    std::vector<const char*>& keys = m_itemKeys.emplace_back();
    for (const EnumItem& item : items) keys.push_back(Pooled(item.key));
    control.kind = ControlKindEnum;
    control.itemCount = static_cast<std::int32_t>(keys.size());
    control.itemKeys = keys.data();

    const auto chosen = std::ranges::find(items, control.defaultValue, &EnumItem::value);
    if (chosen != items.end()) control.defaultValue = static_cast<std::int32_t>(chosen - items.begin());
}

}  // namespace orv
