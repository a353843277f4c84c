// Names and help texts of the parameters, for hosts, tools and option parsers.
#pragma once

#include <cstdint>

#include "engine/param_ids.h"
#include "engine/param_range.h"

namespace orv {

/// What the entries of a list begin with. The kind tells which record the rest is.
struct VynParamEntry {
    enum class Kind : std::uint32_t { kGroup = 0, kDescriptor = 1 };

    Kind kind;
    VynParamId id;
};

/// The heading of a list.
struct VynParamGroup : VynParamEntry {
    const char* key;
    const char* shortName;
    const char* longName;
};

struct VynParamDescriptor : VynParamEntry {
    const VynParamRange* range;
    const char* key;  ///< The id's name.
    const char* shortName;
    const char* longName;
    const char* help;
    const char* unit;
    const char* option;
    float displayScale;         ///< Steps of the value per unit; 0 for none.
    std::uint32_t flags;        ///< For the host to interpret.
    const char* const* labels;  ///< One for each entry of a list range, or null.
};

inline constexpr VynParamEntry kVynGroupEntry{VynParamEntry::Kind::kGroup, 0};
constexpr VynParamEntry vynDescriptorEntry(VynParamId id) { return {VynParamEntry::Kind::kDescriptor, id}; }

/// Ends with a null pointer.
using VynParamList = const VynParamEntry* const*;

/// The room-model layer adds its two lists to the engine's and assembles the registry.
struct VynParamRegistry {
    VynParamList renderer;
    VynParamList roomModelLayer;
    VynParamList limits;
    VynParamList common;
};

extern const VynParamEntry* const kVynRendererParams[];
extern const VynParamEntry* const kVynCommonParams[];

/// Stands in no list.
extern const VynParamDescriptor kVynAlgorithmLatencyParam;

}  // namespace orv
