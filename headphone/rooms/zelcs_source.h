// Rooms and headphone EQs out of a settings container.
#pragma once

#include <cstdint>

#include "rooms/reading.h"

namespace orv {

/// One reading of a container. Rooms are numbered through all its listening models, and so are EQs;
/// each has a table for every sample rate that it supports. A UUID text must equal the stored one
/// exactly, and the last match wins. No match is no failure: `out` stays empty.
VynStatus vyn_rm_processZelcs(const char* path, VynRmMode mode, const char* uuidText, std::int32_t index,
                              VynRmBlob& out, std::int32_t sampleRate);

}  // namespace orv
