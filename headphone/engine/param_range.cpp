/*
 * Checks a parameter's values against the range that describes it. The range's kind picks the
 * union member to read, and that member supplies a test to one shared loop, which reads the packed
 * values in turn and stops at the first refusal.
 */
#include "engine/param_range.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/param_value.h"

namespace orv {
namespace {

template <class T>
bool allValues(const void* values, std::uint32_t count, auto isAccepted) {
    // A count of 0 accepts without reading through the pointer.
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!isAccepted(readValue<T>(values, i * sizeof(T)))) return false;
    }
    return true;
}

template <class Range>
bool allWithin(const void* values, std::uint32_t count, const Range& range) {
    using T = decltype(range.min);
    return allValues<T>(values, count, [&](T value) {
        if constexpr (std::is_integral_v<T>) {
            // Multiples are counted from 0, not from the minimum: with a minimum of 5 and a step
            // of 10, 15 is refused and 20 passes. Skipping steps below 2 also avoids a remainder
            // by 0. Float steps are not tested.
            if (range.step > 1 && value % range.step != 0) return false;
        }
        // A NaN fails these comparisons and is refused.
        return value >= range.min && value <= range.max;
    });
}

template <class List>
bool allListed(const void* values, std::uint32_t count, const List& list) {
    using T = decltype(list.defaultValue);
    return allValues<T>(values, count, [&](T value) {
        return std::count(list.values, list.values + list.length, value) > 0;
    });
}

bool isValid(const void* value, const VynParamRange& range) {
    using enum VynParamRange::Kind;
    switch (range.kind) {
    case kFloatRange: return allWithin(value, range.count, range.floatRange);
    case kIntRange: return allWithin(value, range.count, range.intRange);
    case kInt64Range: return allWithin(value, range.count, range.int64Range);
    case kIntList: return allListed(value, range.count, range.intList);
    case kInt64List: return allListed(value, range.count, range.int64List);
    case kNoValue: return true;
    case kText:
        return allValues<const char*>(value, range.count, [&](const char* text) {
            // The limit leaves out the terminating zero, and the null test has to come before
            // `strlen`.
            return text && std::strlen(text) <= range.text.maxLength;
        });
    }
    // Reached by a number that is no enumerator, such as 2.
    return false;
}

}  // namespace

VynStatus vyn_validateParam(const void* value, const VynParamRange* range) {
    return isValid(value, *range) ? VYN_OK : VYN_ERR_OUT_OF_RANGE;
}

}  // namespace orv
