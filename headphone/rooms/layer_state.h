// The room-model layer's library-wide state and the lock that covers it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "engine/config.h"
#include "rooms/reading.h"

namespace orv {

/// A terminated text that keeps the first `MaxLength` characters of what it is given.
template <std::size_t MaxLength>
class BoundedText {
public:
    constexpr BoundedText(const char* text = "") {
        for (std::size_t i = 0; i < MaxLength && text[i] != '\0'; ++i) m_characters[i] = text[i];
    }

    [[nodiscard]] const char* text() const { return m_characters.data(); }

private:
    std::array<char, MaxLength + 1> m_characters{};
};

using VynRmPath = BoundedText<255>;
using VynRmUuidText = BoundedText<63>;

enum class VynRmFileType : std::int32_t { kZelcs = 0, kHpc = 1 };

inline constexpr const char* kUnknownUuid = "unknown";

struct VynRmState {
    VynRmPath hpcPath;
    VynRmPath zelcsPath;
    VynRmFileType fileType = VynRmFileType::kHpc;
    std::int32_t roomIndex = 0;
    std::int32_t headphoneEqIndex = kNoHeadphoneEq;
    /// The last text set, or the UUID last selected from a RIFF file.
    VynRmUuidText roomUuidText = kUnknownUuid;
    VynRmUuidText headphoneEqUuidText = kUnknownUuid;
    std::int32_t maxChannelPairs = VynCreateConfig{}.maxChannelPairs;
    std::int32_t maxBrirLength = VynCreateConfig{}.maxBrirLength;
    std::int32_t maxHpeqLength = VynCreateConfig{}.maxHpeqLength;
};

/// The only way to the state; holds the lock for as long as it lives.
class LockedRmState {
public:
    VynRmState& operator*() const { return s_state; }
    VynRmState* operator->() const { return &s_state; }

private:
    static inline std::mutex s_mutex;
    static constinit inline VynRmState s_state;

    std::lock_guard<std::mutex> m_lock{s_mutex};
};

}  // namespace orv
