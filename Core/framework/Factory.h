// What every technology's factory has in common.
#pragma once

#include <orvtech/orvtech.h>

#include <cstring>

#include "framework/ORVTech_UtilBase.h"

namespace orv {

/// Creates a process when `name` is the factory's own, and otherwise stores null. May throw.
using Factory = bool (*)(const char* name, IORVDSP** out);

/// The body of a factory. `Process` names its technology in `kName`, and its constructor hands its
/// utility to `SetUtility`, so the host control list exists from the start.
template <class Process>
bool CreateIfNamed(const char* name, IORVDSP** out) {
    *out = nullptr;
    if (std::strcmp(name, Process::kName) != 0) return false;
    *out = new Process;
    return true;
}

}  // namespace orv
