// A utility's controls as a host sees them: found by key, with integer ranges.
#pragma once

#include <orvtech/orvtech.h>

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/IORVTechUtility.h"

namespace orv {

/// A control's position in the list is its index in the utility. The list keeps all that a host's
/// calls need to know of the utility's items, so that after `Build` none of them touches the heap.
class HostControlList {
public:
    /// Reads every control of the utility. The descriptors and their texts never move afterwards.
    void Build(IORVTechUtility& utility);

    [[nodiscard]] std::span<const HostControlDescriptor> All() const { return m_descriptors; }

    /// The index of the first control with exactly this key, which may be null.
    [[nodiscard]] std::optional<std::int32_t> Find(const char* key) const;

    /// The values of an enumeration's items, in the order of its `itemKeys`; empty for other controls.
    [[nodiscard]] std::span<const std::int32_t> ItemValues(std::int32_t index) const {
        return m_itemValues[index];
    }

private:
    HostControlDescriptor Describe(const ControlDescriptor& row);
    void ListItems(const std::vector<EnumItem>& items, HostControlDescriptor& control);
    const char* Pooled(const std::string& text) { return m_pool.emplace_back(text).c_str(); }

    std::vector<HostControlDescriptor> m_descriptors;
    std::vector<std::vector<std::int32_t>> m_itemValues;  ///< One list for each descriptor.
    std::deque<std::string> m_pool;
    std::deque<std::vector<const char*>> m_itemKeys;
};

}  // namespace orv
