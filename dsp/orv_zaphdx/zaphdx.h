// ZAP HDX: stereo widening with enhanced bass and treble.
//
//   in -+-> high band -> widening -> Apex and Sheen -(+)-> output high-pass
//       +-> low band -> bass enhancer ----------------^
//
// Without the crossover the enhancer takes its low band out of the signal itself. Either way the bass
// goes round the widening. Blocks have exactly 64 frames.
//
// No latency. Scratch: 512 floats.
#pragma once

#include <cstdint>

#include "orv_common/cascade.h"
#include "orv_common/filters.h"
#include "orv_common/memory.h"
#include "orv_common/types.h"
#include "orv_common/version.h"
#include "orv_lrhd/lrhd.h"
#include "orv_orv3d/orv3d.h"
#include "orv_spanna/spanna.h"

namespace orv {

inline constexpr int kZaphdxBlockFrames = kSpannaBlockFrames;
inline constexpr int kZaphdxScratchFloats = 8 * kZaphdxBlockFrames;
inline constexpr int kZaphdxCrossoverOrder = 4;

enum ZaphdxMode : std::int32_t { kZaphdxNoWidening = 0, kZaphdxOrv3d = 1, kZaphdxSpanna = 2 };

struct ZaphdxConfig {
    std::int32_t outputMaxOrder = 6;
};

/// The cascades of one sample rate. They are borrowed, and read anew on every block.
struct ZaphdxRateData {
    const float* xoverLow;   ///< Two sections and a gain.
    const float* xoverHigh;  ///< The same.
    std::int32_t outputOrder;
    const float* outputCoefs;
};

struct ZaphdxControls {
    std::int32_t enable = 1;
    float inputGain = 0.5f, outputGain = 1.0f, bypassGain = 1.0f;
    std::int32_t mode = kZaphdxSpanna;
    std::int32_t crossover = 1;  ///< The enhancer's `separateOutput` must be its opposite.
    std::int32_t apexEnable = 1;
    std::int32_t sheenEnable = 1;
};

struct ZaphdxObject : ZaphdxControls {
    IirCascade* xoverLowLeft = nullptr;
    IirCascade* xoverLowRight = nullptr;
    IirCascade* xoverHighLeft = nullptr;
    IirCascade* xoverHighRight = nullptr;
    LrhdObject* bass = nullptr;
    IirCascade* outputFilterLeft = nullptr;
    IirCascade* outputFilterRight = nullptr;
    Orv3dObject* stereo3d = nullptr;
    SpannaObject* widening = nullptr;
    LevelFilter* apexLeft = nullptr;
    LevelFilter* apexRight = nullptr;
    BiquadLevelFilter* sheenLeft = nullptr;
    BiquadLevelFilter* sheenRight = nullptr;

    /// Switches the crossover, and with it the way the enhancer delivers its bass.
    void setCrossover(std::int32_t on) {
        crossover = on;
        bass->separateOutput = on ? 0 : 1;
    }

    [[nodiscard]] bool hasRate() const { return apexLeft->coefs != nullptr; }
};

/// A null `config` stands for the default one. `kDspOutOfRange` for an order below 1.
DspStatus orv_zaphdx_create(ZaphdxObject** out, void* workspace, DspAllocator allocator, void* user,
                            const ZaphdxConfig* config);
void orv_zaphdx_setDefaults(ZaphdxObject* zap);

/// A null `rateData` selects the built-in cascades. `kDspOutOfRange` for an output order outside 1 to the
/// maximum.
DspStatus orv_zaphdx_init48k(ZaphdxObject* zap, const ZaphdxRateData* rateData);
DspStatus orv_zaphdx_init44k(ZaphdxObject* zap, const ZaphdxRateData* rateData);
DspStatus orv_zaphdx_init32k(ZaphdxObject* zap, const ZaphdxRateData* rateData);

/// One block of `kZaphdxBlockFrames`, in place.
DspStatus orv_zaphdx_process(ZaphdxObject* zap, const StereoIo* io, void* scratch);

// Each refuses a size outside 0..9 or a value outside 0..1 with `kDspOutOfRange`.

DspStatus orv_zaphdx_setLrhdSpeakerSizes(ZaphdxObject* zap, std::int32_t audioSize,
                                         std::int32_t analysisSize);
DspStatus orv_zaphdx_setLrhdBassClarity(ZaphdxObject* zap, float clarity);
DspStatus orv_zaphdx_setApexLevel(ZaphdxObject* zap, float level);
DspStatus orv_zaphdx_setSpannaSeparation(ZaphdxObject* zap, float separation);

std::uint8_t orv_zaphdx_getVersion(std::int32_t index);
extern const LibVersionEntry orv_zaphdx_manifest[];

}  // namespace orv
