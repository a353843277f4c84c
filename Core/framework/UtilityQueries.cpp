/*
 * Questions a utility one piece at a time and gathers the answers into whole values, with
 * DescriptorOf building on ItemsOf.
 */
#include "framework/UtilityQueries.h"

namespace orv {

ControlValue InfoOf(IORVTechUtility& utility, ProcessInfoId id) {
    ControlValue value;
    utility.GetInfo(id, &value);
    return value;
}

std::vector<EnumItem> ItemsOf(IORVTechUtility& utility, std::int32_t index) {
    std::vector<EnumItem> items;
    EnumItem item;
    // The first refusal ends the list, so positions must run from 0 without gaps: three items take
    // four calls.
    for (std::int32_t position = 0; utility.GetEnumItem(index, position, &item) == kUtilityOk; ++position) {
        items.push_back(item);
    }
    return items;
}

ControlDescriptor DescriptorOf(IORVTechUtility& utility, std::int32_t index) {
    const auto attribute = [&](ControlAttribute id) {
        // A fresh value for each attribute keeps an unanswered one from repeating the previous
        // answer.
        ControlValue value;
        utility.GetControlAttribute(index, id, &value);
        return value;
    };
    return {.label = attribute(AttrLabel).AsText(),
            .key = attribute(AttrKey).AsText(),
            .group = static_cast<std::uint32_t>(attribute(AttrGroup).AsInt()),
            .min = attribute(AttrMin),
            .max = attribute(AttrMax),
            .step = attribute(AttrStep),
            .defaultValue = attribute(AttrDefault),
            .flags = static_cast<std::uint32_t>(attribute(AttrFlags).AsInt()),
            .items = ItemsOf(utility, index)};
}

}  // namespace orv
