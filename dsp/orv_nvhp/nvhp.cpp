#include "orv_nvhp/nvhp.h"

#include "orv_common/kernels.h"
#include "orv_common/treble_lift.h"

namespace orv {
namespace {

constexpr int kChannels = 6;

struct RateTuning {
    BiquadCoefs passiveLowPass;  ///< Butterworth at 80 Hz.
    const TrebleLiftRecords& lifts;
    DspStatus (*initDecoder)(NvDecoderObject*);
    DspStatus (*initOrbit360)(Orbit360Object*);
    DspStatus (*initLrhd)(LrhdObject*);
};

constexpr RateTuning k48k{{2.72138077e-05f, 5.44276154e-05f, 2.72138077e-05f, 1.98519063f, -0.985299528f},
                          kTrebleLift48k,
                          orv_nvdecoder_init48k,
                          orv_orbit360_init48k,
                          orv_lrhd_init48k};
constexpr RateTuning k44k{{3.22189735e-05f, 6.4437947e-05f, 3.22189735e-05f, 1.983881f, -0.984009922f},
                          kTrebleLift44k,
                          orv_nvdecoder_init44k,
                          orv_orbit360_init44k,
                          orv_lrhd_init44k};
constexpr RateTuning k32k{{6.10061797e-05f, 0.000122012359f, 6.10061797e-05f, 1.97778654f, -0.978030503f},
                          kTrebleLift32k,
                          orv_nvdecoder_init32k,
                          orv_orbit360_init32k,
                          orv_lrhd_init32k};

DspStatus init(NvhpObject& nvhp, const RateTuning& tuning) {
    tuning.initDecoder(nvhp.decoder);
    *nvhp.passiveLowPass = {.coefs = &tuning.passiveLowPass};
    nvhp.voiceLift->tune(tuning.lifts.presence);
    tuning.initOrbit360(nvhp.orbit360);
    nvhp.sheenLeft->tune(tuning.lifts.sheen);
    nvhp.sheenRight->tune(tuning.lifts.sheen);
    tuning.initLrhd(nvhp.lrhd);
    return kDspOk;
}

void setBassDefaults(LrhdObject& bass) {
    bass.enable = 1;
    bass.inputGain = bass.outputGain = bass.bypassGain = 1.0f;
    bass.setSizes(kLrhdSize60Hz, kLrhdSize60Hz);
    bass.separateOutput = 0;
    bass.mix = 0.6f;
    bass.stereo = kLrhdMono;
    bass.levelIndependent = 1;
    bass.splitAnalysis = 0;
    bass.detectScale = 1.0f;
    bass.setClarity(0.5f);
}

SurroundIo channelsIn(float* areas, int frames) {
    return {.left = areas,
            .right = areas + frames,
            .centre = areas + 2 * frames,
            .lowFrequency = areas + 5 * frames,
            .leftSurround = areas + 3 * frames,
            .rightSurround = areas + 4 * frames};
}

/// No steering: the sum goes to the centre and the difference, in antiphase, to the surrounds.
void decodePassively(NvhpLowPass& lowPass, const StereoIo& in, const SurroundIo& out, int frames) {
    const StereoIo front{out.left, out.right};
    copyStereo(in, front, frames);
    scaleStereo(front, frames, 0.5f);
    for (int i = 0; i < frames; ++i) {
        const float left = 0.71f * front.left[i];
        const float right = 0.71f * front.right[i];
        out.centre[i] = right + left;
        out.leftSurround[i] = left - right;
        out.rightSurround[i] = -(left - right);
    }
    orv_common_copy(out.centre, out.lowFrequency, frames);
    biquadRun(out.lowFrequency, frames, *lowPass.coefs, lowPass.state);
}

void render(NvhpObject& nvhp, const StereoIo& io, int frames, void* scratch) {
    float* const areas = scratchFloats(scratch);
    const SurroundIo channels = channelsIn(areas, frames);
    float* const work = areas + kChannels * frames;

    if (nvhp.decoderEnable == 1) {
        orv_nvdecoder_process(nvhp.decoder, &io, &channels, frames, work);
    } else {
        decodePassively(*nvhp.passiveLowPass, io, channels, frames);
    }
    addLift(*nvhp.voiceLift, channels.centre, channels.centre, frames, work);
    orv_orbit360_process(nvhp.orbit360, &channels, &io, frames, work);
    addLift(*nvhp.sheenLeft, *nvhp.sheenRight, io, io, frames, work);
    orv_lrhd_process(nvhp.lrhd, &io, frames, scratch);
}

}  // namespace

DspStatus orv_nvhp_create(NvhpObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* nvhp = memory.make<NvhpObject>();
    NvhpObject parts;
    parts.decoder = memory.create(orv_nvdecoder_create);
    parts.passiveLowPass = memory.make<NvhpLowPass>();
    parts.voiceLift = memory.create(orv_common_levelFilterCreate);
    parts.orbit360 = memory.create(orv_orbit360_create);
    parts.sheenLeft = memory.create(orv_common_biquadLevelCreate);
    parts.sheenRight = memory.create(orv_common_biquadLevelCreate);
    parts.lrhd = memory.create(orv_lrhd_create);
    if (memory.failed()) return memory.status();
    *nvhp = parts;
    orv_nvhp_setDefaults(nvhp);
    *out = nvhp;
    return kDspOk;
}

void orv_nvhp_setDefaults(NvhpObject* nvhp) {
    static_cast<NvhpControls&>(*nvhp) = {};
    nvhp->decoder->inputGain = 1.0f;
    nvhp->decoder->mode = kNvDecoderCinema;
    nvhp->voiceLift->enable = 1;
    nvhp->voiceLift->level = 0.0f;
    nvhp->setSheenEnable(1);
    orv_nvhp_setSheenLevel(nvhp, 0.0f);
    setBassDefaults(*nvhp->lrhd);
}

DspStatus orv_nvhp_init48k(NvhpObject* nvhp) { return init(*nvhp, k48k); }
DspStatus orv_nvhp_init44k(NvhpObject* nvhp) { return init(*nvhp, k44k); }
DspStatus orv_nvhp_init32k(NvhpObject* nvhp) { return init(*nvhp, k32k); }

DspStatus orv_nvhp_process(NvhpObject* nvhp, const StereoIo* io, int frames, void* scratch) {
    if (frames < 1) return kDspOk;
    if (!nvhp->enable) {
        applyGain(*io, frames, nvhp->bypassGain);
        return kDspOk;
    }
    if (!nvhp->hasRate()) return kDspUnsupported;

    applyGain(*io, frames, nvhp->inputGain);
    render(*nvhp, *io, frames, scratch);
    applyGain(*io, frames, nvhp->outputGain);
    return kDspOk;
}

DspStatus orv_nvhp_setSheenLevel(NvhpObject* nvhp, float level) {
    return setLiftLevel(*nvhp->sheenLeft, *nvhp->sheenRight, level);
}

DspStatus orv_nvhp_setLrhdMix(NvhpObject* nvhp, float mix) { return nvhp->lrhd->setMix(mix); }
DspStatus orv_nvhp_setLrhdLevel(NvhpObject* nvhp, float level) { return nvhp->lrhd->setLevel(level); }
DspStatus orv_nvhp_setLrhdMode(NvhpObject* nvhp, std::int32_t mode) { return nvhp->lrhd->setMode(mode); }

DspStatus orv_nvhp_setLrhdSpeakerSizes(NvhpObject* nvhp, std::int32_t audioSize, std::int32_t analysisSize) {
    return nvhp->lrhd->setSizes(audioSize, analysisSize);
}

DspStatus orv_nvhp_setLrhdBassClarity(NvhpObject* nvhp, float clarity) {
    return nvhp->lrhd->setClarity(clarity);
}

std::uint8_t orv_nvhp_getVersion(std::int32_t index) { return versionByte({4, 3, 0, 0}, index); }

const LibVersionEntry orv_nvhp_manifest[] = {
    {"orv_common", orv_common_getVersion},     {"orv_nvdecoder", orv_nvdecoder_getVersion},
    {"orv_orbit360", orv_orbit360_getVersion}, {"orv_lrhd", orv_lrhd_getVersion},
    {"orv_nvhp", orv_nvhp_getVersion},         {},
};

}  // namespace orv
