#include "orv_nv3d/nv3d_core.h"

#include "orv_common/kernels.h"
#include "orv_common/steps.h"
#include "orv_common/treble_lift.h"
#include "orv_nv3d/nv3d_virtualiser.h"

namespace orv {
namespace {

struct RateTuning {
    Nv3dCoreFilters filters;
    const TrebleLiftRecords& lifts;
    DspStatus (*initLrhd)(LrhdObject*);
    DspStatus (*initOrv3d)(Orv3dObject*);
    DspStatus (*initSpaceHpf)(SpaceHpfObject*);
};

constexpr RateTuning k48k{{{{0.996873856f, -0.996873856f, 0.993749619f},
                            {0.0128517151f, 0.0128517151f, 0.974292755f},
                            {0.678661346f, -0.678661346f, 0.3573246f},
                            {0.467819214f, -0.467819214f, -0.0643596649f},
                            {0.396615982f, 0.396615982f, 0.206764221f},
                            {0.0587387085f, 0.0587387085f, 0.882518768f}}},
                          kTrebleLift48k,
                          orv_lrhd_init48k,
                          orv_orv3d_init48k,
                          orv_nv3d_initSpaceHpf48k};
constexpr RateTuning k44k{{{{0.996599197f, -0.996599197f, 0.993200302f},
                            {0.0139732361f, 0.0139732361f, 0.972049713f},
                            {0.659908295f, -0.659908295f, 0.319818497f},
                            {0.429765701f, -0.429765701f, -0.14046669f},
                            {0.421827316f, 0.421827316f, 0.15634346f},
                            {0.0636177063f, 0.0636177063f, 0.87276268f}}},
                          kTrebleLift44k,
                          orv_lrhd_init44k,
                          orv_orv3d_init44k,
                          orv_nv3d_initSpaceHpf44k};
constexpr RateTuning k32k{{{{0.995319366f, -0.995319366f, 0.99064064f},
                            {0.0191555023f, 0.0191555023f, 0.961685181f},
                            {0.584716797f, -0.584716797f, 0.169433594f},
                            {0.233167648f, -0.233167648f, -0.533660889f},
                            {0.532381058f, 0.532381058f, -0.0647640228f},
                            {0.0857219696f, 0.0857219696f, 0.828554153f}}},
                          kTrebleLift32k,
                          orv_lrhd_init32k,
                          orv_orv3d_init32k,
                          orv_nv3d_initSpaceHpf32k};

DspStatus init(Nv3dCore& core, const RateTuning& tuning) {
    for (LevelFilter* lift : {core.voiceLift, core.apexLeft, core.apexRight}) {
        lift->tune(tuning.lifts.presence);
    }
    for (BiquadLevelFilter* sheen : {core.sheenLeft, core.sheenRight}) sheen->tune(tuning.lifts.sheen);
    core.filters = &tuning.filters;
    *core.work = {};

    return Steps()
        .call(tuning.initLrhd, core.lrhd)
        .call(tuning.initOrv3d, core.orv3d)
        .call(tuning.initSpaceHpf, core.spaceHpf);
}

void setBassDefaults(LrhdObject& bass) {
    orv_lrhd_setDefaults(&bass);
    bass.setSizes(kLrhdSize150Hz, kLrhdSize150Hz);
    bass.inputGain = bass.outputGain = bass.bypassGain = 1.0f;
    bass.mix = 0.3f;
    bass.splitAnalysis = 0;
}

void setSpaceHpfDefaults(SpaceHpfObject& hpf) {
    hpf.enable = 0;
    hpf.inputGain = hpf.outputGain = hpf.bypassGain = 1.0f;
    hpf.cascade->enable = 1;
    orv_nv3d_selectSpaceHpf(&hpf, kSpaceHpf80Hz);
}

/// One block's areas in the scratch. The bass enhancer and the 3D stereo use it before these fill.
struct Areas {
    Areas(void* scratch, int frames)
        : base(scratchFloats(scratch)), dry{base + 2 * frames, base + 3 * frames}, work(base + 4 * frames) {}

    float* base;   ///< Starts with the two areas in which the enhancer sets its bass aside.
    StereoIo dry;  ///< What Sheen and Apex listen to.
    float* work;
};

void runMatrixPath(Nv3dCore& core, const StereoIo& io, int frames, const Areas& areas) {
    if (core.virtualiserFlag == 1) nv3dVirtualise(core, io, frames);
    orv_nv3d_spaceHpfProcess(core.spaceHpf, &io, frames);
    if (core.lrhd->enable) {
        core.lrhd->separateOutput = 0;
        orv_lrhd_process(core.lrhd, &io, frames, areas.base);
    }
    copyStereo(io, areas.dry, frames);
}

/// The bass goes around the 3D stereo, which would widen it into antiphase.
void runStereo3dPath(Nv3dCore& core, const StereoIo& io, int frames, const Areas& areas) {
    const bool widens = core.virtualiserFlag == 1;
    if (core.lrhd->enable) {
        core.lrhd->separateOutput = 1;
        orv_lrhd_process(core.lrhd, &io, frames, areas.base);
    }
    if (widens) orv_orv3d_process(core.orv3d, &io, &io, frames, areas.dry.left);
    copyStereo(io, areas.dry, frames);
    if (core.lrhd->enable) {
        // The single-speaker mode inverts low frequencies, which would cancel the returning bass.
        if (widens && core.orv3d->playsSingleSpeaker()) scaleStereo(io, frames, -1.0f);
        addStereo(core.lrhd->separateBass(areas.base, frames), io, frames);
    }
}

void orv_nv3d_addSheenApex(Nv3dCore& core, const StereoIo& io, int frames, const Areas& areas) {
    addLift(*core.sheenLeft, *core.sheenRight, areas.dry, io, frames, areas.work);
    addLift(*core.apexLeft, *core.apexRight, areas.dry, io, frames, areas.work);
}

void orv_nv3d_coreChain(Nv3dCore& core, const StereoIo& io, int frames, void* scratch) {
    const Areas areas(scratch, frames);
    if (core.inputMode == kNv3dInputStereo3d) {
        runStereo3dPath(core, io, frames, areas);
    } else {
        runMatrixPath(core, io, frames, areas);
    }
    orv_nv3d_addSheenApex(core, io, frames, areas);
}

}  // namespace

DspStatus orv_nv3d_createCore(Nv3dCore** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* core = memory.make<Nv3dCore>();
    if (!core) return memory.status();
    core->work = memory.make<Nv3dCoreWork>();
    core->voiceLift = memory.create(orv_common_levelFilterCreate);
    core->orv3d = memory.create(orv_orv3d_create);
    core->lrhd = memory.create(orv_lrhd_create);
    core->sheenLeft = memory.create(orv_common_biquadLevelCreate);
    core->sheenRight = memory.create(orv_common_biquadLevelCreate);
    core->apexLeft = memory.create(orv_common_levelFilterCreate);
    core->apexRight = memory.create(orv_common_levelFilterCreate);
    core->spaceHpf = memory.create(orv_nv3d_createSpaceHpf);
    if (memory.failed()) return memory.status();
    orv_nv3d_setCoreDefaults(core);
    *out = core;
    return kDspOk;
}

void orv_nv3d_setCoreDefaults(Nv3dCore* core) {
    static_cast<Nv3dCoreControls&>(*core) = {};
    core->voiceLift->enable = 1;
    core->voiceLift->level = 0.5f;
    core->setSheenEnable(1);
    setLiftLevel(*core->sheenLeft, *core->sheenRight, 0.6f);
    core->setApexEnable(0);
    setLiftLevel(*core->apexLeft, *core->apexRight, 0.4f);
    setBassDefaults(*core->lrhd);
    setSpaceHpfDefaults(*core->spaceHpf);
}

DspStatus orv_nv3d_initCore48k(Nv3dCore* core) { return init(*core, k48k); }
DspStatus orv_nv3d_initCore44k(Nv3dCore* core) { return init(*core, k44k); }
DspStatus orv_nv3d_initCore32k(Nv3dCore* core) { return init(*core, k32k); }

DspStatus orv_nv3d_processCore(Nv3dCore* core, const StereoIo* in, const StereoIo* out, int frames,
                               void* scratch) {
    if (frames < 1) return kDspOk;
    copyStereo(*in, *out, frames);
    if (!core->enable) {
        applyGain(*out, frames, core->bypassGain);
        return kDspOk;
    }
    if (!core->hasRate()) return kDspUnsupported;

    applyGain(*out, frames, core->inputGain);
    orv_nv3d_coreChain(*core, *out, frames, scratch);
    applyGain(*out, frames, core->outputGain);
    return kDspOk;
}

}  // namespace orv
