// Four frames go through at a time. The decode and the mix hold one frame in each lane; the filters
// between them, which must take the frames in turn, hold one filter in each lane.

#include "orv_nv3d/nv3d_virtualiser.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

struct Pair {
    Lanes left, right;
};

struct Decoded {
    Lanes centre;
    Lanes difference;  ///< Also the left surround, and inverted the right one.
};

/// What the stages mix, as it leaves the filters.
struct Bands {
    Lanes front, frontLow, frontHigh;
    Lanes centre, centreLift;
    Lanes rearLow, rearTreble;
};

/// The seven filters of both stages in two rows, the second fed by the first.
class FilterBank {
public:
    explicit FilterBank(const Nv3dCore& core) {
        const Nv3dCoreFilters& filters = *core.filters;
        const Nv3dCoreWork& work = *core.work;
        m_first.load(0, filters.rumble, work.rumble);
        m_first.load(1, filters.rearHighPass, work.rearHighPass);
        m_first.load(2, filters.rearLow, work.rearLow);
        m_first.load(3, *core.voiceLift->coefs, core.voiceLift->state);
        m_second.load(0, filters.frontLow, work.frontLow);
        m_second.load(1, filters.frontHigh, work.frontHigh);
        m_second.load(2, filters.rearLowPass, work.rearLowPass);
    }

    Bands operator()(const Decoded& in, const Nv3dLevels& levels, int frames) {
        const Lanes centre = in.centre * levels.centre;
        const Lanes rear = in.difference + in.difference;
        LaneSquare first = transposed({in.difference * levels.difference, rear, rear, centre});
        LaneSquare second{};
#pragma GCC unroll 4
        for (int i = 0; i < frames; ++i) {
            first[i] = m_first(first[i]);
            second[i] = m_second(pick<0, 0, 1, 1>(first[i]));
        }
        first = transposed(first);
        second = transposed(second);
        return {.front = first[0],
                .frontLow = second[0],
                .frontHigh = second[1],
                .centre = centre,
                .centreLift = first[3],
                .rearLow = first[2],
                .rearTreble = second[2]};
    }

    void save(Nv3dCore& core) const {
        Nv3dCoreWork& work = *core.work;
        m_first.saveLane(0, work.rumble);
        m_first.saveLane(1, work.rearHighPass);
        m_first.saveLane(2, work.rearLow);
        if (core.voiceLift->enable) m_first.saveLane(3, core.voiceLift->state);
        m_second.saveLane(0, work.frontLow);
        m_second.saveLane(1, work.frontHigh);
        m_second.saveLane(2, work.rearLowPass);
    }

private:
    FirstOrderLanes m_first, m_second;
};

/// The core's controls and the gains that follow from them. The direct sound gives way only to a
/// surround level above 0.125 and otherwise stays whole, also for a level of 0 or below, where the
/// ratio alone would invert the direct sound, or at -0 make it infinite.
struct Mix : Nv3dCoreControls {
    explicit Mix(const Nv3dCore& core)
        : Nv3dCoreControls(core),
          directGain(surroundLevel > 0.125f ? 0.125f / surroundLevel : 1.0f),
          liftLevel(core.voiceLift->enable ? core.voiceLift->gain() : 0.0f),
          rearBoost(1.0f + ambiraLevel) {}

    float directGain, liftLevel, rearBoost;
};

Decoded orv_nv3d_matrixDecode(const Pair& in) { return {in.left + in.right, in.left - in.right}; }

/// Lifting both ends of the difference signal's spectrum moves it out to the sides.
Pair orv_nv3d_virtualiseFront(const Pair& in, const Bands& bands, const Mix& mix) {
    const Lanes shaped = bands.front * mix.levels.mix1 + bands.frontLow * mix.levels.mix2 + bands.frontHigh;
    const Lanes side = shaped * mix.analysisLevel * mix.surroundLevel;
    const Lanes centre = bands.centre + bands.centreLift * mix.liftLevel;
    return {mix.directGain * in.left + side + centre, mix.directGain * in.right - side + centre};
}

/// A dip between the low band and the treble band is the colour of a sound from behind.
Pair orv_nv3d_virtualiseRear(const Pair& front, Lanes surround, const Bands& bands, const Mix& mix) {
    const Lanes shaped = 0.34f * bands.rearLow + 0.665f * bands.rearTreble;
    const Lanes rear = (0.25f * surround + shaped * mix.levels.rear * mix.analysisLevel) * mix.rearBoost;
    return {front.left + rear, front.right - rear};
}

/// Reads and writes four frames, of which only the first `frames` count.
void virtualiseFour(FilterBank& filters, const Mix& mix, const StereoIo& io, int frames) {
    const Pair in{loadLanes(io.left), loadLanes(io.right)};
    const Decoded decoded = orv_nv3d_matrixDecode(in);
    const Bands bands = filters(decoded, mix.levels, frames);
    const Pair out =
        orv_nv3d_virtualiseRear(orv_nv3d_virtualiseFront(in, bands, mix), decoded.difference, bands, mix);
    storeLanes(io.left, out.left);
    storeLanes(io.right, out.right);
}

}  // namespace

[[gnu::flatten]] void nv3dVirtualise(Nv3dCore& core, const StereoIo io, int frames) {
    const Mix mix(core);
    FilterBank filters(core);
    int at = 0;
    for (; at + kLanes <= frames; at += kLanes) virtualiseFour(filters, mix, io.advanced(at), kLanes);

    if (const int rest = frames - at; rest > 0) {
        float left[kLanes]{}, right[kLanes]{};
        const StereoIo padded{left, right};
        copyStereo(io.advanced(at), padded, rest);
        virtualiseFour(filters, mix, padded, rest);
        copyStereo(padded, io.advanced(at), rest);
    }
    filters.save(core);
}

}  // namespace orv
