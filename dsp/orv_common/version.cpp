/*
 * Answers index 0 with 4, 1 with 2, others with 0.
 */
#include "orv_common/version.h"

namespace orv {

std::uint8_t orv_common_getVersion(std::int32_t index) { return versionByte({4, 2, 0, 0}, index); }

}  // namespace orv
