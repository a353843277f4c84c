/*
 * Runs the ten-band equaliser on one channel or on a pair. A rate init points the channel at one
 * of three constant tables, clears its stages and multiplies each user gain by the weight for that
 * rate. Processing scales the buffer by the input gain and then runs the stages in place. It does
 * not refresh the effective gains, so a new user gain has no effect until they are updated.
 */
#include <algorithm>

#include "orv_common/kernels.h"
#include "orv_common/steps.h"
#include "orv_geq/geq.h"
#include "orv_geq/geq_stages.h"

namespace orv {
namespace {

using Geq10Tables = GeqTables<kGeq10Bands>;

constexpr Geq10Tables k48k{in1024ths({-1020, -1016, -1007, -991, -959, -898, -786, -591, -274, 274}),
                           {1.927487f, -3.028011f, 3.540452f, -3.870866f, 3.852496f, -3.794126f, 3.594635f,
                            -3.113336f, 2.224016f, -1.332749f}};
constexpr Geq10Tables k44k{in1024ths({-1019, -1015, -1006, -988, -954, -888, -767, -560, -224, 379}),
                           {2.312172f, -3.686503f, 3.769339f, -3.859468f, 3.866848f, -3.743302f, 3.536645f,
                            -3.024577f, 2.077367f, -1.24852f}};
constexpr Geq10Tables k32k{in1024ths({-1018, -1012, -999, -975, -928, -840, -684, -424, 0, 274}),
                           {1.933041f, -3.078976f, 3.538276f, -3.796549f, 3.794893f, -3.71537f, 3.456816f,
                            -2.952751f, 3.146822f, -2.326202f}};

// The stage count is set before the gains are updated, because the update loops over it and would
// write nothing on a first init. Clearing the states drops whatever was still ringing at the
// previous rate.
DspStatus init(Geq10Channel& channel, const Geq10Tables& tables) {
    channel.allpass = tables.allpass.data();
    channel.weights = tables.weights.data();
    channel.bandCount = kGeq10Bands;
    std::fill_n(channel.state, kGeq10Bands, GeqStageState{});
    orv_geq_updateGains10Band(&channel);
    return kDspOk;
}

bool isRunning(const Geq10Channel& channel) { return channel.enable && channel.hasRate(); }

/// The output of the pair less its input peaks where the pair turns the phase by half a cycle.
void runStages(Geq10Channel& left, Geq10Channel& right, const StereoIo& io, int frames) {
    // Where the pair hands its input x back unchanged the difference is 0. Where it inverts it,
    // (-x - x) * 0.5 gives -x, the full level with the sign turned.
    runGeqStages(left, right, io, frames,
                 [](const AllpassPair& split) { return (split.second - split.input) * 0.5f; });
}

}  // namespace

DspStatus orv_geq_create10Band(Geq10Channel** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    auto* channel = memory.make<Geq10Channel>();
    if (!channel) return memory.status();
    channel->state = memory.make<GeqStageState>(kGeq10Bands);
    // The stage count is still 0 here, so the gain update inside writes nothing and the effective
    // gains stay 0 until a rate init.
    orv_geq_setDefaults10Band(channel);
    *out = channel;
    return memory.status();
}

void orv_geq_setDefaults10Band(Geq10Channel* channel) {
    channel->enable = 1;
    channel->inputGain = 1.0f;
    channel->userGain.fill(1.0f);
    orv_geq_updateGains10Band(channel);
}

void orv_geq_updateGains10Band(Geq10Channel* channel) {
    for (int k = 0; k < channel->bandCount; ++k) {
        channel->effGain[k] = channel->userGain[k] * channel->weights[k];
    }
}

DspStatus orv_geq_init48k(Geq10Channel* channel) { return init(*channel, k48k); }
DspStatus orv_geq_init44k(Geq10Channel* channel) { return init(*channel, k44k); }
DspStatus orv_geq_init32k(Geq10Channel* channel) { return init(*channel, k32k); }

DspStatus orv_geq_process10Band(Geq10Channel* channel, float* buffer, int frames, void* /*scratch*/) {
    if (frames < 1) return kDspOutOfRange;
    // A disabled channel succeeds with its buffer untouched, even before a rate init.
    if (!channel->enable) return kDspOk;
    if (!channel->hasRate()) return kDspUnsupported;
    applyGain(buffer, frames, channel->inputGain);
    runStages(*channel, *channel, {buffer, buffer}, frames);
    return kDspOk;
}

DspStatus geqProcessStereo(Geq10Channel* left, Geq10Channel* right, const StereoIo* io, int frames,
                           void* scratch) {
    if (frames < 1) return kDspOutOfRange;
    // The joint run needs both sides running. Otherwise each side goes through the one-channel
    // function, which leaves a disabled side as it is and refuses an enabled one without a rate.
    if (isRunning(*left) && isRunning(*right)) {
        applyGain(io->left, frames, left->inputGain);
        applyGain(io->right, frames, right->inputGain);
        runStages(*left, *right, *io, frames);
        return kDspOk;
    }
    return Steps()
        .call(orv_geq_process10Band, left, io->left, frames, scratch)
        .call(orv_geq_process10Band, right, io->right, frames, scratch);
}

std::uint8_t orv_geq_getVersion(std::int32_t index) { return versionByte({5, 0, 1, 0}, index); }

const LibVersionEntry orv_geq_manifest[] = {
    {"orv_common", orv_common_getVersion},
    {"orv_geq", orv_geq_getVersion},
    {},
};

}  // namespace orv
