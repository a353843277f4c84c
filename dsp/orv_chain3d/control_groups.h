// The groups of 32-bit words from which both controls records are made. Their initial values are the
// settings of a new chain. Gains are linear, and a level or gain lies in 0..1 unless it says otherwise.
#pragma once

#include <array>
#include <cstdint>

#include "orv_chain3d/chain3d.h"

namespace orv {

struct MainGroup {
    std::int32_t enable = 1;
    float headroomGain = 0.355f;
    float bypassGain = 1.0f;
    std::int32_t mainTech = kMainTechAmbiraHd;
};

struct LvlhdGroup {
    std::int32_t enable = 0;
    float targetLevel = 0.2f;  ///< 0.001..1.
    float intensity = 0.25f;
};

struct VcroGroup {
    std::int32_t enable = 0;
    float clarityLevel = 1.0f;
    float processLevel = 1.5f;  ///< 0..3.
};

/// The virtual surround's controls, which each product arranges in a group of its own.
struct VirtualiserWords {
    std::int32_t voiceLiftEnable = 1;
    float voiceLiftLevel = 0.4f;
    float ambiraLevel = 0.6f;
};

struct SpaceWords {
    float apexLevel;
    std::int32_t hpfEnable = 1;
    std::int32_t hpfPreset;
    std::int32_t surroundBoost = 0;
};

struct Orv3dWords {
    float spaceLevel = 0.8f;
    float centerLevel = 0.5f;
};

struct NvhpGroup {
    std::int32_t decoderEnable = 1;
    std::int32_t decoderMode = kNvDecoderCinema;
    std::int32_t voiceLiftEnable = 1;
    float voiceLiftLevel = 0.2f;
};

/// Every main technology has a bass enhancer and Sheen of its own; this group sets them all alike.
struct LrhdGroup {
    std::int32_t enable = 1;
    float mix = 0.4f;
    std::int32_t audioSize = kLrhdSize100Hz;
    std::int32_t analysisSize = kLrhdSize60Hz;
    std::int32_t splitAnalysis = 1;
    std::int32_t levelIndependent = 1;
    std::int32_t mode = kLrhdStereo;
    float compressorLevel = 0.25f;
    float clarity = 0.5f;
    std::int32_t sheenEnable = 1;
    float sheenLevel = 0.1f;
};

template <int Bands>
struct GeqGroup {
    constexpr GeqGroup() { bandGain.fill(1.0f); }

    std::int32_t enable = 0;
    std::array<float, Bands> bandGain{};  ///< `kGeqMinGain`..`kGeqMaxGain`.
};

struct AeqGroup {
    std::int32_t enable = 1;
    float bypassGain = 1.0f;
};

/// A step or balance out of range is ignored, not refused.
struct MvolGroup {
    std::int32_t enable = 0;
    std::int32_t volumeStep = 25;
    std::int32_t balance = 0;  ///< Negative to the left.
    std::int32_t mute = 0;
};

struct LimiterWords {
    std::int32_t enable = 1;
    float outputGain = 1.0f;  ///< 0..4.
};

struct ToneGroup {
    std::int32_t enable = 0;
    std::int32_t bassDb = 0;
    std::int32_t trebleDb = 0;
};

struct InputGainGroup {
    std::array<float, kMainTechCount> mainTech{1.0f, 1.0f, 1.0f, 0.79f, 1.0f, 1.0f};
    float geq = 0.5f;
    float tone = 0.5f;  ///< Not checked.
    float aeq = 0.5f;
    float bassReference = 1.0f;  ///< 0..8.
    float outputLevel = 1.0f;    ///< Not checked.
};

}  // namespace orv
