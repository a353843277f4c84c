// Parameter values lie in the caller's memory, at whatever alignment.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "engine/param_ids.h"
#include "fnd/status.h"

namespace orv {

/// What a parameter's value is, as the end of its name says.
enum class VynValueType { kNul, kI32, kI64, kStr, kBlob };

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

/// The row of a parameter table that has this id, or null.
template <class Row, std::size_t kRows>
const Row* findParam(const Row (&rows)[kRows], VynParamId id) {
    const Row* found = std::ranges::find(rows, id, &Row::id);
    return found == std::end(rows) ? nullptr : found;
}

}  // namespace orv
