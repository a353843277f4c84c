/*
 * Adds a filtered copy of a signal onto a target. While both channels are enabled, one loop
 * filters them in adjacent lanes; otherwise each takes the single-channel path, which skips a
 * disabled filter.
 */
#include "orv_common/treble_lift.h"

#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

template <auto process, class Filter>
void addOne(Filter& filter, const float* source, float* target, int frames, float* work) {
    if (!filter.enable) return;
    // The filter runs in place, so it works on a copy: `source` may also be the target, whose
    // samples must reach the sum unfiltered.
    orv_common_copy(source, work, frames);
    process(&filter, work, frames);
    for (int i = 0; i < frames; ++i) target[i] += work[i];
}

template <class Sections, class Filter>
void addPair(Filter& left, Filter& right, const StereoIo source, const StereoIo target, int frames,
             float* work) {
    // The paired loop would advance a disabled filter's state and add its output.
    if (!left.enable || !right.enable) {
        addLift(left, source.left, target.left, frames, work);
        addLift(right, source.right, target.right, frames, work);
        return;
    }
    Sections sections = pairedSections<Sections>(left, right);
    const Lanes gains{left.gain(), right.gain()};
    for (int i = 0; i < frames; ++i) {
        storeFrame(target, i, loadFrame(target, i) + sections(loadFrame(source, i)) * gains);
    }
    // The sections step copies of the state, so without this the next block would resume from old
    // values.
    sections.save(left.state, right.state);
}

}  // namespace

void addLift(LevelFilter& filter, const float* source, float* target, int frames, float* work) {
    addOne<orv_common_levelFilterProcess>(filter, source, target, frames, work);
}

void addLift(BiquadLevelFilter& filter, const float* source, float* target, int frames, float* work) {
    addOne<orv_common_biquadLevelProcess>(filter, source, target, frames, work);
}

void addLift(LevelFilter& left, LevelFilter& right, const StereoIo& source, const StereoIo& target,
             int frames, float* work) {
    addPair<FirstOrderLanes>(left, right, source, target, frames, work);
}

void addLift(BiquadLevelFilter& left, BiquadLevelFilter& right, const StereoIo& source,
             const StereoIo& target, int frames, float* work) {
    addPair<BiquadLanes>(left, right, source, target, frames, work);
}

}  // namespace orv
