#include "orv_nv3d/nv3d_virtualiser.h"

#include "orv_common/sections.h"

namespace orv {
namespace {

struct Frame {
    float left, right;
};

struct Decoded {
    float centre;
    float difference;  ///< Also the left surround, and inverted the right one.
};

/// One frame of what the stages mix, as it leaves the filters.
struct Bands {
    float front, frontLow, frontHigh;
    float centre, centreLift;
    float rearLow, rearTreble;
};

/// The seven filters of both stages as two rows of lanes, the second row fed by the first.
class FilterBank {
public:
    explicit FilterBank(const Nv3dCore& core)
        : m_inputGains{core.levels.difference, 2.0f, 2.0f, core.levels.centre} {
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

    Bands operator()(Decoded in) {
        const Lanes x = pick<0, 0, 0, 1>(Lanes{in.difference, in.centre}) * m_inputGains;
        const Lanes first = m_first(x);
        const Lanes second = m_second(pick<0, 0, 1, 1>(first));
        return {.front = first[0],
                .frontLow = second[0],
                .frontHigh = second[1],
                .centre = x[3],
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
    Lanes m_inputGains;
    FirstOrderLanes m_first, m_second;
};

/// The core's controls as the mix needs them.
struct Mix : Nv3dCoreControls {
    explicit Mix(const Nv3dCore& core)
        : Nv3dCoreControls(core),
          directGain(surroundLevel > 0.125f ? 0.125f / surroundLevel : 1.0f),
          liftLevel(core.voiceLift->enable ? core.voiceLift->gain() : 0.0f),
          rearBoost(1.0f + ambiraLevel) {}

    float directGain, liftLevel, rearBoost;
};

Decoded orv_nv3d_matrixDecode(Frame in) { return {in.left + in.right, in.left - in.right}; }

/// Lifting both ends of the difference signal's spectrum moves it out to the sides.
Frame orv_nv3d_virtualiseFront(Frame in, const Bands& bands, const Mix& mix) {
    const float shaped = bands.front * mix.levels.mix1 + bands.frontLow * mix.levels.mix2 + bands.frontHigh;
    const float side = shaped * mix.analysisLevel * mix.surroundLevel;
    const float centre = bands.centre + bands.centreLift * mix.liftLevel;
    return {mix.directGain * in.left + side + centre, mix.directGain * in.right - side + centre};
}

/// A dip between the low band and the treble band is the colour of a sound from behind.
Frame orv_nv3d_virtualiseRear(Frame front, float surround, const Bands& bands, const Mix& mix) {
    const float shaped =
        (0.34f * bands.rearLow + 0.665f * bands.rearTreble) * mix.levels.rear * mix.analysisLevel;
    const float rear = (0.25f * surround + shaped) * mix.rearBoost;
    return {front.left + rear, front.right - rear};
}

}  // namespace

void virtualise(Nv3dCore& core, const StereoIo& io, int frames) {
    const Mix mix(core);
    FilterBank filters(core);
    for (int i = 0; i < frames; ++i) {
        const Frame in{io.left[i], io.right[i]};
        const Decoded decoded = orv_nv3d_matrixDecode(in);
        const Bands bands = filters(decoded);
        const Frame front = orv_nv3d_virtualiseFront(in, bands, mix);
        const Frame out = orv_nv3d_virtualiseRear(front, decoded.difference, bands, mix);
        io.left[i] = out.left;
        io.right[i] = out.right;
    }
    filters.save(core);
}

}  // namespace orv
