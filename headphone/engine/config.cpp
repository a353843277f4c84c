/*
 * Checks a configuration's pairs and filter lengths against the fixed limits and refuses null;
 * `blockSize` is left to the core.
 */
#include "engine/config.h"

namespace orv {

VynStatus vyn_validateConfig(const VynCreateConfig* config) {
    const bool valid = config && config->maxChannelPairs <= kVynMaxChannelPairs &&
                       config->maxBrirLength <= kVynMaxFilterLength &&
                       config->maxHpeqLength <= kVynMaxFilterLength;
    return valid ? VYN_OK : VYN_ERR_BAD_ARGUMENT;
}

}  // namespace orv
