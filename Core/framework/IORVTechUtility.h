// A utility owns one technology's signal chain and its controls, addressed by index. The process
// that a host holds is a thin layer over it.
#pragma once

#include <cstdint>

#include "framework/ControlDescriptor.h"

namespace orv {

struct SampleFormat {
    std::uint32_t bitsPerSample;
    std::uint8_t isFloat;
    std::uint8_t flag;  ///< 1 in every format in use.

    bool operator==(const SampleFormat&) const = default;
};

inline constexpr SampleFormat kFloat32Format{32, 1, 1};

struct AudioBuffer {
    std::uint32_t channels;
    std::uint32_t frames;
    SampleFormat format;
    float** channelData;
};

enum ProcessInfoId : std::int32_t {
    InfoName = 0,
    InfoShortName = 1,
    InfoTechVersion = 2,
    InfoLibVersion = 3,
    InfoInputChannels = 4,
    InfoOutputChannels = 5,
    InfoReserved7 = 7,
    InfoBlockSize = 8,
    InfoInternalBlockSize = 9,
    InfoCurrentBlockSize = 10,
    InfoReserved11 = 11,
};

/// The answers of `GetControlState`.
inline constexpr std::int32_t kControlActive = 0;
inline constexpr std::int32_t kControlWithoutEffect = 2;

/// Where an operation takes `changed`, it sets it when the state of other controls may have changed.
class IORVTechUtility {
public:
    virtual ~IORVTechUtility() = default;

    virtual bool GetInfo(std::int32_t id, ControlValue* out) = 0;
    virtual bool GetSampleRate(std::int32_t position, std::uint32_t* out) = 0;
    virtual bool GetFormat(std::int32_t position, SampleFormat* out) = 0;
    /// Takes the caller's proposal and leaves the agreed size.
    virtual void SetBlockSize(std::uint32_t* blockSize) = 0;
    virtual UtilityStatus Init(std::int32_t sampleRate, bool* changed) = 0;
    virtual UtilityStatus Process(const AudioBuffer* in, AudioBuffer* out) = 0;
    virtual void ResetToDefaults() = 0;

    virtual std::int32_t GetControlCount() = 0;
    virtual UtilityStatus GetControlAttribute(std::int32_t index, std::int32_t attribute,
                                              ControlValue* out) = 0;
    virtual UtilityStatus GetEnumItem(std::int32_t index, std::int32_t item, EnumItem* out) = 0;
    virtual UtilityStatus SetControl(std::int32_t index, const ControlValue* value, bool* changed) = 0;
    virtual UtilityStatus GetControl(std::int32_t index, ControlValue* out) = 0;
    virtual std::int32_t GetControlState(std::int32_t index) = 0;
    virtual bool Reserved14(std::int32_t first, std::int32_t second, std::int32_t third) = 0;
    /// `out` must hold the longest group name.
    virtual bool GetGroupName(std::int32_t group, char* out) = 0;
};

}  // namespace orv
