// The values that a parameter accepts.
#pragma once

#include <cstdint>
#include <span>

#include "fnd/status.h"

namespace orv {

// A tagged union: `kind` says which member is live, and the validator reads that member alone, so
// the two must be set together, as the helpers below do. Changing one without the other makes the
// validator read the wrong record.
struct VynParamRange {
    enum class Kind : std::uint32_t {
        kFloatRange = 0,
        kIntRange = 1,
        kInt64Range = 3,
        kIntList = 4,
        kInt64List = 6,
        kNoValue = 7,
        kText = 8,
    };

    struct FloatRange {
        float min, max, step, defaultValue;
    };
    struct IntRange {
        std::int32_t min, max, step, defaultValue;
    };
    struct Int64Range {
        std::int64_t min, max, step;
    };
    struct IntList {
        std::uint32_t length;
        // Borrowed, as in the 64-bit list: the array has to outlive the range.
        const std::int32_t* values;
        std::uint32_t flag;
        // Its type also tells the validator how wide each value is.
        std::int32_t defaultValue;
    };
    struct Int64List {
        std::uint32_t length;
        const std::int64_t* values;
        std::uint64_t reserved;
        std::int64_t defaultValue;
    };
    struct Text {
        std::uint32_t maxLength;
        // Points to a text pointer, the same form in which the validator reads a text value.
        const char* const* defaultText;
    };

    Kind kind;
    std::uint32_t count;  ///< Values per parameter.
    union {
        FloatRange floatRange;
        IntRange intRange;
        Int64Range int64Range;
        IntList intList;
        Int64List int64List;
        Text text;
    };
};

// A step of 1 admits each integer between the bounds, both included. With a count above 1, the
// same bounds apply to each of the values.
constexpr VynParamRange vynIntRange(std::int32_t min, std::int32_t max, std::int32_t defaultValue,
                                    std::uint32_t count = 1) {
    return {.kind = VynParamRange::Kind::kIntRange, .count = count, .intRange = {min, max, 1, defaultValue}};
}

// Only the span's pointer and length are kept, so pass an array with static storage rather than a
// temporary.
constexpr VynParamRange vynIntList(std::span<const std::int32_t> values, std::int32_t defaultValue,
                                   std::uint32_t flag = 0) {
    return {.kind = VynParamRange::Kind::kIntList,
            .count = 1,
            .intList = {static_cast<std::uint32_t>(values.size()), values.data(), flag, defaultValue}};
}

constexpr VynParamRange vynInt64List(std::span<const std::int64_t> values, std::int64_t defaultValue) {
    return {.kind = VynParamRange::Kind::kInt64List,
            .count = 1,
            .int64List = {static_cast<std::uint32_t>(values.size()), values.data(), 0, defaultValue}};
}

constexpr VynParamRange vynTextRange(std::uint32_t maxLength, const char* const* defaultText) {
    return {.kind = VynParamRange::Kind::kText, .count = 1, .text = {maxLength, defaultText}};
}

// `intRange` is named just to initialise the union. The kind makes the validator accept at once,
// without touching the value pointer, which may therefore be null.
inline constexpr VynParamRange kVynNoValue{.kind = VynParamRange::Kind::kNoValue, .count = 0, .intRange = {}};

/// Tests the range's `count` values: `VYN_OK` or `VYN_ERR_OUT_OF_RANGE`.
VynStatus vyn_validateParam(const void* value, const VynParamRange* range);

}  // namespace orv
