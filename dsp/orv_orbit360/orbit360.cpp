#include "orv_orbit360/orbit360.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/version.h"

namespace orv {
namespace {

constexpr float kCrossFeedGain = 0.5f;
constexpr float kLowFrequencyGain = 0.71f;

// In front the band-pass peaks near 3.9 kHz and a narrow notch sits at 1149 Hz. Behind, the peak
// drops to 2.65 kHz and the notch takes away the air around 14.5 kHz.
struct RateTuning {
    int delay;
    Orbit360Filters front, surround;
};

constexpr RateTuning k48k{26,
                          {{0.0820172355f, 0.0f, -0.0820172355f, 1.54375708f, -0.767327011f},
                           {0.625903428f, -1.23767674f, 0.625903428f, 1.96456623f, -0.986994982f}},
                          {{0.0398989692f, 0.0f, -0.0398989692f, 1.71222889f, -0.820678771f},
                           {0.662686527f, 0.425444454f, 0.662686527f, -0.538537264f, -0.677687407f}}};
constexpr RateTuning k44k{24,
                          {{0.0884436518f, 0.0f, -0.0884436518f, 1.48773122f, -0.749096036f},
                           {0.625543654f, -1.23436296f, 0.625543654f, 1.95930624f, -0.985852957f}},
                          {{0.0431090258f, 0.0f, -0.0431090258f, 1.67895007f, -0.806251585f},
                           {0.653119206f, 0.625725389f, 0.653119206f, -0.792057455f, -0.653466344f}}};
constexpr RateTuning k32k{17,
                          {{0.11696703f, 0.0f, -0.11696703f, 1.20268977f, -0.668178618f},
                           {0.623874903f, -1.21613419f, 0.623874903f, 1.93037164f, -0.980555296f}},
                          {{0.0574827529f, 0.0f, -0.0574827529f, 1.5102092f, -0.741650522f},
                           {0.611144185f, 1.2150296f, 0.611144185f, -1.53801215f, -0.547200501f}}};

DspStatus init(Orbit360Object& filter, const RateTuning& tuning) {
    filter.delay = tuning.delay;
    filter.front = &tuning.front;
    filter.surround = &tuning.surround;
    Orbit360Work& work = *filter.work;
    orv_orbit360_clearState(&work);
    work.left.line = work.right.line = work.leftSurround.line = work.rightSurround.line = {};
    return kDspOk;
}

/// The same-side paths of one network: the band-passes of both ears in lanes 0 and 1, their notches
/// in lanes 2 and 3.
class NearPaths {
public:
    NearPaths(const Orbit360Filters& filters, const Orbit360Channel& left, const Orbit360Channel& right)
        : m_biquads(filters.bandPass, left.bandPass, right.bandPass) {
        m_biquads.load(2, filters.notch, left.notch);
        m_biquads.load(3, filters.notch, right.notch);
    }

    Lanes operator()(Lanes frame) {
        const Lanes paths = m_biquads(pick<0, 1, 0, 1>(frame));
        return paths + pick<2, 3, 0, 1>(paths);
    }

    void save(Orbit360Channel& left, Orbit360Channel& right) const {
        m_biquads.save(left.bandPass, right.bandPass);
        m_biquads.saveLane(2, left.notch);
        m_biquads.saveLane(3, right.notch);
    }

private:
    BiquadLanes m_biquads;
};

/// A channel as it reaches the far ear, written to `area`.
float* aroundTheHead(const float* input, Orbit360Channel& channel, int delay, int frames, float* area) {
    orv_common_copy(input, area, frames);
    delayThrough(area, frames, channel.line.data(), delay);
    orv_common_scale(area, frames, kCrossFeedGain);
    return area;
}

Lanes orv_orbit360_frontNetwork(NearPaths& paths, Lanes pair, float centre, float lowFrequency,
                                Lanes crossFeed) {
    return paths(pair + centre) + kLowFrequencyGain * lowFrequency + crossFeed;
}

Lanes orv_orbit360_surroundNetwork(NearPaths& paths, Lanes pair, Lanes crossFeed) {
    return paths(pair) + crossFeed;
}

void render(const Orbit360Object& filter, const SurroundIo in, const StereoIo ears, int frames,
            float* areas) {
    Orbit360Work& work = *filter.work;
    const StereoIo frontCross{aroundTheHead(in.right, work.right, filter.delay, frames, areas),
                              aroundTheHead(in.left, work.left, filter.delay, frames, areas + frames)};
    const StereoIo surroundCross{
        aroundTheHead(in.rightSurround, work.rightSurround, filter.delay, frames, areas + 2 * frames),
        aroundTheHead(in.leftSurround, work.leftSurround, filter.delay, frames, areas + 3 * frames)};

    NearPaths frontPaths(*filter.front, work.left, work.right);
    NearPaths surroundPaths(*filter.surround, work.leftSurround, work.rightSurround);
    for (int i = 0; i < frames; ++i) {
        const Lanes front =
            orv_orbit360_frontNetwork(frontPaths, loadFrame({in.left, in.right}, i), in.centre[i],
                                      in.lowFrequency[i], loadFrame(frontCross, i));
        const Lanes surround = orv_orbit360_surroundNetwork(
            surroundPaths, loadFrame({in.leftSurround, in.rightSurround}, i), loadFrame(surroundCross, i));
        storeFrame(ears, i, surround + front);
    }
    frontPaths.save(work.left, work.right);
    surroundPaths.save(work.leftSurround, work.rightSurround);
}

}  // namespace

DspStatus orv_orbit360_create(Orbit360Object** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* filter = memory.make<Orbit360Object>();
    auto* work = memory.make<Orbit360Work>();
    if (memory.failed()) return memory.status();
    filter->work = work;
    *out = filter;
    return kDspOk;
}

DspStatus orv_orbit360_init48k(Orbit360Object* filter) { return init(*filter, k48k); }
DspStatus orv_orbit360_init44k(Orbit360Object* filter) { return init(*filter, k44k); }
DspStatus orv_orbit360_init32k(Orbit360Object* filter) { return init(*filter, k32k); }

void orv_orbit360_clearState(Orbit360Work* work) {
    for (Orbit360Channel* channel : {&work->left, &work->right, &work->leftSurround, &work->rightSurround}) {
        channel->bandPass = channel->notch = {};
    }
}

DspStatus orv_orbit360_process(Orbit360Object* filter, const SurroundIo* in, const StereoIo* out, int frames,
                               void* scratch) {
    if (frames < 1) return kDspOk;
    const StereoIo frontPair{in->left, in->right};
    if (!filter->enable) {
        copyStereo(frontPair, *out, frames);
        scaleStereo(*out, frames, filter->bypassGain);
        return kDspOk;
    }
    if (!filter->hasRate()) return kDspUnsupported;

    applyGain(frontPair, frames, filter->inputGain);
    render(*filter, *in, *out, frames, scratchFloats(scratch));
    applyGain(*out, frames, filter->outputGain);
    return kDspOk;
}

std::uint8_t orv_orbit360_getVersion(std::int32_t index) { return versionByte({3, 0, 1, 0}, index); }

}  // namespace orv
