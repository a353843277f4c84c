#include "orv_nv3d/nv3d.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/treble_lift.h"
#include "orv_common/version.h"
#include "orv_nv3d/nv3d_adaptive.h"

namespace orv {
namespace {

constexpr Nv3dTuning k48k{96,
                          0.991075f,
                          0.9996528f,
                          {1.34116638f, -1.15558052f, 0.30216065f, 0.77070868f, -0.211883917f},
                          {1.00741243f, -1.93438399f, 0.935332239f, 1.93438399f, -0.942744672f},
                          {1.00425839f, -1.98835468f, 0.984798551f, 1.98835468f, -0.989056945f}};
constexpr Nv3dTuning k44k{88,
                          0.990075f,
                          0.9996028f,
                          {1.33465993f, -1.04639089f, 0.253606975f, 0.686152339f, -0.180228904f},
                          {1.00804794f, -1.92795694f, 0.929787457f, 1.92795694f, -0.937835455f},
                          {1.00463271f, -1.98726344f, 0.983462155f, 1.98726344f, -0.988094926f}};
constexpr Nv3dTuning k32k{64,
                          0.987f,
                          0.99945f,
                          {1.25f, -0.107138917f, 0.281621128f, -0.0507165827f, -0.211883917f},
                          {1.01096559f, -1.89677036f, 0.904334128f, 1.89677036f, -0.915299654f},
                          {1.00637019f, -1.98205447f, 0.977259755f, 1.98205447f, -0.983630002f}};

/// Room for what the network and the core's difference paths add.
constexpr float kAdaptivePad = 0.4f;

constexpr Nv3dLevels kAmbiraLevels;
constexpr Nv3dLevels kNv3dLevels{.centre = 0.5f};

DspStatus init(Nv3dObject& nv3d, DspStatus (*initCore)(Nv3dCore*), const Nv3dTuning& tuning) {
    initCore(nv3d.core);
    nv3d.tuning = &tuning;
    orv_nv3d_reset(nv3d);
    return kDspOk;
}

/// Raises the side signal 3.5 dB over the mid signal, and gives the mid its body back with two peaks.
void orv_nv3d_surroundBoostPremix(Nv3dObject& nv3d, const StereoIo io, int frames) {
    Nv3dWork& work = *nv3d.work;
    Biquad first(nv3d.tuning->premix1, work.premix1);
    Biquad second(nv3d.tuning->premix2, work.premix2);
    for (int i = 0; i < frames; ++i) {
        const float mid = 0.32000002f * second(first((io.left[i] + io.right[i]) * 0.5f));
        const float side = (io.left[i] - io.right[i]) * 0.5f * 0.48000002f;
        io.left[i] = side + mid;
        io.right[i] = mid - side;
    }
    first.save(work.premix1);
    second.save(work.premix2);
}

void orv_nv3d_applyOutputScale(const Nv3dObject& nv3d, const StereoIo& io, int frames) {
    scaleStereo(io, frames, nv3d.adaptation.outputScale);
}

void orv_nv3d_processBlock(Nv3dObject& nv3d, const StereoIo& io, int frames, void* scratch) {
    const bool adaptive = nv3d.analysisFlag == 1 && nv3d.mode == kNv3dModeNv3d;
    if (adaptive) {
        if (nv3d.surroundBoost) {
            orv_nv3d_surroundBoostPremix(nv3d, io, frames);
        } else {
            scaleStereo(io, frames, kAdaptivePad);
        }
        orv_nv3d_frameLoop(nv3d, io, frames, scratchFloats(scratch));
        nv3d.core->analysisLevel = nv3dAnalysisLevel(nv3d.adaptation.widthRatio);
    }
    orv_nv3d_processCore(nv3d.core, &io, &io, frames, scratch);
    if (adaptive) orv_nv3d_applyOutputScale(nv3d, io, frames);
}

}  // namespace

DspStatus orv_nv3d_create(Nv3dObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* nv3d = memory.make<Nv3dObject>();
    auto* work = memory.make<Nv3dWork>();
    auto* core = memory.create(orv_nv3d_createCore);
    if (memory.failed()) return kDspNoMemory;
    nv3d->work = work;
    nv3d->core = core;
    orv_nv3d_setDefaults(nv3d);
    *out = nv3d;
    return kDspOk;
}

void orv_nv3d_setDefaults(Nv3dObject* nv3d) {
    static_cast<Nv3dControls&>(*nv3d) = {};
    nv3d->adaptation = {};

    Nv3dCore& core = *nv3d->core;
    orv_nv3d_setCoreDefaults(&core);
    core.inputGain = 1.0f;
    core.virtualiserFlag = 0;
    core.levels = kNv3dLevels;
    core.ambiraLevel = 1.0f;
    core.surroundLevel = nv3d->surroundLevel;
    core.voiceLift->level = 0.4f;
    orv_nv3d_setSheenLevel(nv3d, 0.0f);
    core.spaceHpf->enable = 1;
    orv_nv3d_selectSpaceHpf(core.spaceHpf, kSpaceHpf120Hz);
    core.lrhd->mix = 0.4f;
    core.lrhd->setSizes(kLrhdSize60Hz, kLrhdSize60Hz);

    orv_nv3d_setDelay(nv3d, nv3d->delay);
}

DspStatus orv_nv3d_init48k(Nv3dObject* nv3d) { return init(*nv3d, orv_nv3d_initCore48k, k48k); }
DspStatus orv_nv3d_init44k(Nv3dObject* nv3d) { return init(*nv3d, orv_nv3d_initCore44k, k44k); }
DspStatus orv_nv3d_init32k(Nv3dObject* nv3d) { return init(*nv3d, orv_nv3d_initCore32k, k32k); }

DspStatus orv_nv3d_process(Nv3dObject* nv3d, const StereoIo* in, const StereoIo* out, int frames,
                           void* scratch) {
    if (frames < 1) return kDspOk;
    copyStereo(*in, *out, frames);
    if (!nv3d->enable) {
        applyGain(*out, frames, nv3d->bypassGain);
        return kDspOk;
    }
    if (!nv3d->hasRate()) return kDspUnsupported;

    applyGain(*out, frames, nv3d->inputGain);
    orv_nv3d_processBlock(*nv3d, *out, frames, scratch);
    applyGain(*out, frames, nv3d->outputGain);
    return kDspOk;
}

DspStatus orv_nv3d_setMode(Nv3dObject* nv3d, std::int32_t mode) {
    nv3d->mode = mode;
    Nv3dCore& core = *nv3d->core;
    switch (mode) {
    case kNv3dModeNv3d:
        core.inputMode = kNv3dInputMatrix;
        core.levels = kNv3dLevels;
        if (isUnitLevel(nv3d->surroundLevel)) core.surroundLevel = nv3d->surroundLevel;
        return kDspOk;
    case kNv3dModeStereo3d: core.inputMode = kNv3dInputStereo3d; return kDspOk;
    case kNv3dModeAmbiraHd:
        core.inputMode = kNv3dInputMatrix;
        core.levels = kAmbiraLevels;
        core.analysisLevel = core.surroundLevel = 1.0f;
        return kDspOk;
    default: return kDspOutOfRange;
    }
}

DspStatus orv_nv3d_setDelay(Nv3dObject* nv3d, std::int32_t delay) {
    // A negative delay is refused as well as a long one: it would put the feedback rings' read positions
    // ahead of their writes.
    if (!inRange(delay, 0, kNv3dMaxDelay)) return kDspOutOfRange;
    nv3d->delay = delay;
    if (nv3d->hasRate()) {
        nv3d->work->left.input.setDelay(delay + nv3d->tuning->frameLength);
        nv3d->work->right.input.setDelay(delay + nv3d->tuning->frameLength);
    }
    return kDspOk;
}

DspStatus orv_nv3d_setSheenLevel(Nv3dObject* nv3d, float level) {
    return setLiftLevel(*nv3d->core->sheenLeft, *nv3d->core->sheenRight, level);
}

DspStatus orv_nv3d_setApexLevel(Nv3dObject* nv3d, float level) {
    return setLiftLevel(*nv3d->core->apexLeft, *nv3d->core->apexRight, level);
}

DspStatus orv_nv3d_setLrhdLevel(Nv3dObject* nv3d, float level) { return nv3d->core->lrhd->setLevel(level); }
DspStatus orv_nv3d_setLrhdMode(Nv3dObject* nv3d, std::int32_t mode) {
    return nv3d->core->lrhd->setMode(mode);
}
DspStatus orv_nv3d_setLrhdMix(Nv3dObject* nv3d, float mix) { return nv3d->core->lrhd->setMix(mix); }

DspStatus orv_nv3d_setLrhdSpeakerSizes(Nv3dObject* nv3d, std::int32_t audioSize, std::int32_t analysisSize) {
    return nv3d->core->lrhd->setSizes(audioSize, analysisSize);
}

DspStatus orv_nv3d_setLrhdBassClarity(Nv3dObject* nv3d, float clarity) {
    return nv3d->core->lrhd->setClarity(clarity);
}

std::uint8_t orv_nv3d_getVersion(std::int32_t index) { return versionByte({2, 4, 1, 0}, index); }

}  // namespace orv
