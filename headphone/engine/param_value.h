// Parameter values lie in the caller's memory, at whatever alignment.
#pragma once

#include <cstddef>
#include <cstring>

#include "fnd/status.h"

namespace orv {

template <class T>
T readValue(const void* value, std::size_t offset = 0) {
    T result;
    std::memcpy(&result, static_cast<const std::byte*>(value) + offset, sizeof(T));
    return result;
}

/// Stores the result of a get.
template <class T>
VynStatus answerWith(const T& result, void* value) {
    std::memcpy(value, &result, sizeof(T));
    return VYN_OK;
}

}  // namespace orv
