#pragma once

#include <orvtech/orvtech.h>

#include <memory>

namespace orv::test {

/// The built library, which is unloaded again when this goes.
struct LoadedLibrary {
    std::shared_ptr<void> handle;
    decltype(&ORVTechCreateProcess) create;
    decltype(&ORVTechDestroyProcess) destroy;
    decltype(&ORVTechEnumProcesses) enumerate;
};

/// Each system has its own. Throws when the library or one of its exports is missing.
LoadedLibrary loadLibrary();

}  // namespace orv::test
