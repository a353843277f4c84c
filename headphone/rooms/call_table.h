// An engine instance together with the entry points that drive it.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace orv {

/// The room-model layer uses `instance`, `getParam` and `setParam`.
struct VynSdkCallTable {
    VynInstance* instance = nullptr;
    std::uint32_t (*getInstanceSize)() = nullptr;
    VynStatus (*create)(VynInstance** out) = nullptr;
    VynStatus (*destroy)(VynInstance* instance) = nullptr;
    VynStatus (*init)(void* memory) = nullptr;
    VynStatus (*reset)(VynInstance* instance) = nullptr;
    VynStatus (*getParam)(VynInstance* instance, VynParamId id, void* value) = nullptr;
    VynStatus (*setParam)(VynInstance* instance, VynParamId id, const void* value) = nullptr;
    decltype(&vyn_process) process = nullptr;
};

}  // namespace orv
