// The status codes of the headphone engine, the room-model layer and its file parsers.
#pragma once

#include <cstdint>

namespace orv {

/// Negative for a failure, positive for a warning.
using VynStatus = std::int32_t;

inline constexpr VynStatus VYN_OK = 0;

inline constexpr VynStatus VYN_ERR_OUT_OF_RANGE = -2;
inline constexpr VynStatus VYN_ERR_SAMPLE_FORMAT = -3;
inline constexpr VynStatus VYN_ERR_UNSUPPORTED = -10001;
inline constexpr VynStatus VYN_ERR_MEMORY_SIZE = -10002;  ///< Memory or a caller's buffer is too small.
inline constexpr VynStatus VYN_ERR_ALIGNMENT = -10003;    ///< A pointer is not 4-byte aligned.
inline constexpr VynStatus VYN_ERR_NO_MEMORY = -10004;
inline constexpr VynStatus VYN_ERR_SIZE_MISMATCH = -10005;  ///< A layout does not fit its computed size.
inline constexpr VynStatus VYN_ERR_BAD_ARGUMENT = -10006;
inline constexpr VynStatus VYN_ERR_BAD_FILE = -10007;  ///< The settings container does not parse.
inline constexpr VynStatus VYN_ERR_UNSUPPORTED_SIZE = -10012;
inline constexpr VynStatus VYN_ERR_OPEN_FAILED = -10013;
inline constexpr VynStatus VYN_ERR_READ_FAILED = -10014;
inline constexpr VynStatus VYN_ERR_STATE = -10019;
inline constexpr VynStatus VYN_ERR_TRUNCATED = -10020;
inline constexpr VynStatus VYN_ERR_FORMAT = -10022;

inline constexpr VynStatus VYN_WARN_READ_STATUS = 10002;  ///< Passed up from a read callback.
inline constexpr VynStatus VYN_NOT_HANDLED = 10003;       ///< The room-model layer does not own the id.
inline constexpr VynStatus VYN_WARN_READ_ONLY = 10004;
inline constexpr VynStatus VYN_WARN_WRITE_ONLY = 10005;

constexpr bool vynFailed(VynStatus status) { return status < 0; }

}  // namespace orv
