// Whole answers, put together from a utility's piecemeal interface.
#pragma once

#include <vector>

#include "framework/IORVTechUtility.h"

namespace orv {

/// The integer 0 for information that the utility lacks.
ControlValue InfoOf(IORVTechUtility& utility, ProcessInfoId id);

/// Empty unless the control is an enumeration.
std::vector<EnumItem> ItemsOf(IORVTechUtility& utility, std::int32_t index);

/// A control's row, be it the utility's own or a designer's.
ControlDescriptor DescriptorOf(IORVTechUtility& utility, std::int32_t index);

}  // namespace orv
