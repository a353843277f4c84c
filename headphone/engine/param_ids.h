// The parameters of the engine and of the room-model layer in front of it.
//
// Values travel by pointer, and the end of a name tells the type: _I32 and _I64 are integers, a
// _STR is set from a pointer to a text pointer and read as a pointer to the owner's own text, a _NUL
// has no value, and a _BLOB is the record named beside it.
#pragma once

#include <cstdint>

namespace orv {

using VynParamId = std::uint32_t;

// Common parameters, which the instance answers itself.
inline constexpr VynParamId ZEL_PARAM_INPUT_SAMPLERATE_I32 = 0x10015141;
inline constexpr VynParamId ZEL_PARAM_INPUT_CHANNELS_I32 = 0x10015142;
inline constexpr VynParamId ZEL_PARAM_INPUT_CHANNEL_MASK_I64 = 0x10015143;
inline constexpr VynParamId ZEL_PARAM_OUTPUT_SAMPLERATE_I32 = 0x10015144;
inline constexpr VynParamId ZEL_PARAM_OUTPUT_CHANNELS_I32 = 0x10015145;
inline constexpr VynParamId ZEL_PARAM_OUTPUT_CHANNEL_MASK_I64 = 0x10015146;
inline constexpr VynParamId ZEL_PARAM_RESET_DEFAULT_CONFIG_NUL = 0x10015147;
inline constexpr VynParamId ZEL_PARAM_RESET_INTERNAL_BUFFER_NUL = 0x10015148;
inline constexpr VynParamId ZEL_PARAM_BUFFER_LATENCY_SAMPLES_I32 = 0x10015149;
inline constexpr VynParamId ZEL_PARAM_MIN_FRAME_SAMPLES_I32 = 0x1001514a;
inline constexpr VynParamId ZEL_PARAM_ALGORITHM_LATENCY_SAMPLES_I32 = 0x1001514b;
inline constexpr VynParamId ZEL_PARAM_BANNER_STR = 0x1001514c;
inline constexpr VynParamId ZEL_PARAM_VERSION_STR = 0x1001514d;

// Renderer parameters.
inline constexpr VynParamId ZEL_PARAM_VYN_DOWNMIX_MODE_I32 = 0x100150e0;
inline constexpr VynParamId ZEL_PARAM_VYN_SUPER_STEREO_MODE_I32 = 0x100150e1;
inline constexpr VynParamId ZEL_PARAM_VYN_SUPER_STEREO_COEF_I32 = 0x100150e2;  ///< Four integers.
inline constexpr VynParamId ZEL_PARAM_VYN_GAIN_I32 = 0x100150e3;               ///< Thousandths of a dB.
inline constexpr VynParamId ZEL_PARAM_VYN_BYPASS_REVERB_I32 = 0x100150e4;
inline constexpr VynParamId ZEL_PARAM_VYN_BYPASS_CONV_I32 = 0x100150e5;
inline constexpr VynParamId ZEL_PARAM_VYN_BYPASS_HEADPHONE_EQ_I32 = 0x100150e6;
inline constexpr VynParamId ZEL_PARAM_VYN_ROOM_MODEL_BLOB = 0x100150e7;         ///< `RoomModelBlob`
inline constexpr VynParamId ZEL_PARAM_VYN_HEADPHONE_EQ_BLOB = 0x100150e8;       ///< `HeadphoneEqBlob`
inline constexpr VynParamId ZEL_PARAM_VYN_ROOM_MODEL_UUID_BLOB = 0x100150e9;    ///< `VynUuid`
inline constexpr VynParamId ZEL_PARAM_VYN_HEADPHONE_EQ_UUID_BLOB = 0x100150ea;  ///< `VynUuid`
inline constexpr VynParamId ZEL_PARAM_VYN_DELAYEDMODE_PARAM_I32 = 0x100150eb;
inline constexpr VynParamId ZEL_PARAM_VYN_LIMITER_I32 = 0x100150ec;
inline constexpr VynParamId ZEL_PARAM_VYN_SETTINGS_BLOB = 0x100150ed;  ///< `VynSettings`

// Parameters of the room-model layer.
inline constexpr VynParamId ZEL_PARAM_VYN_APP_HPC_FILE_STR = 0x100160e0;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_ZELCS_FILE_STR = 0x100160e1;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_ROOM_ID_I32 = 0x100160e2;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_ROOM_UUID_STR = 0x100160e3;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_HEADPHONE_EQ_ID_I32 = 0x100160e4;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_HEADPHONE_EQ_UUID_STR = 0x100160e5;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_CHANNEL_PAIRS_I32 = 0x100160e6;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_HPEQ_FILT_LENGTH_I32 = 0x100160e7;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_BRIR_FILT_LENGTH_I32 = 0x100160e8;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_SHOW_ROOMS_NUL = 0x100160e9;
inline constexpr VynParamId ZEL_PARAM_VYN_APP_DUMP_ROOMS_NUL = 0x100160ea;

}  // namespace orv
