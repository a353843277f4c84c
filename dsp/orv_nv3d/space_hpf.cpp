/*
 * Designs second-order high-pass presets for a sample rate and runs the chosen one on half the
 * left-right difference of a stereo block, in place. A rate init supplies the preset table and
 * repeats the selection, which hands the cascade a pointer to one record. Processing takes
 * coefficients and state from that cascade; without coefficients it splits and rejoins the pair
 * unfiltered.
 */
#include "orv_nv3d/space_hpf.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"

namespace orv {
namespace {

constexpr int kOrder = 2;

/// Butterworth, in double precision throughout: the poles of the low presets lie very close to 1.
SpaceHpfRecord designPreset(int cutoffHz, int sampleRate) {
    const double omega = 2.0 * std::numbers::pi * cutoffHz / sampleRate;
    const double cosine = std::cos(omega);
    const double alpha = std::sin(omega) / std::numbers::sqrt2;
    const auto normalised = [&](double value) { return static_cast<float>(value / (1.0 + alpha)); };
    const float b0 = normalised((1.0 + cosine) / 2.0);
    // The feedforward terms add up to 0, so a constant side signal dies out. The feedback terms
    // carry the sign with which they are added: 80 Hz at 48 kHz gives about 0.9926 for b0, then
    // 1.9852 and -0.9853.
    return {b0, -2.0f * b0, b0, normalised(2.0 * cosine), normalised(alpha - 1.0), 1.0f};
}

SpaceHpfPresets designPresets(int sampleRate) {
    SpaceHpfPresets presets;
    std::ranges::transform(kSpaceHpfCutoffsHz, presets.begin(),
                           [&](int cutoffHz) { return designPreset(cutoffHz, sampleRate); });
    return presets;
}

template <int SampleRate>
DspStatus init(SpaceHpfObject& hpf) {
    // Built on the first init at this rate, then shared by all objects until the program ends, so
    // the pointer kept below stays valid.
    static const SpaceHpfPresets kPresets = designPresets(SampleRate);
    hpf.presets = &kPresets;
    // Without this the cascade would keep the former rate's record, or null after a first init.
    orv_nv3d_selectSpaceHpf(&hpf, hpf.preset);
    return kDspOk;
}

template <class Filter>
void filterSide(const StereoIo io, int frames, Filter filter) {
    for (int i = 0; i < frames; ++i) {
        // With an unchanged side, left 1 and right 0 give mid and side 0.5, which rejoin to 1 and
        // 0.
        const float left = io.left[i] * 0.5f;
        const float right = io.right[i] * 0.5f;
        const float mid = left + right;
        const float side = filter(left - right);
        io.left[i] = mid + side;
        io.right[i] = mid - side;
    }
}

}  // namespace

DspStatus orv_nv3d_createSpaceHpf(SpaceHpfObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* hpf = memory.make<SpaceHpfObject>();
    auto* cascade = memory.create(orv_common_iirCascadeCreate, kOrder);
    if (memory.failed()) return memory.status();
    hpf->cascade = cascade;
    *out = hpf;
    return kDspOk;
}

DspStatus orv_nv3d_initSpaceHpf48k(SpaceHpfObject* hpf) { return init<48000>(*hpf); }
DspStatus orv_nv3d_initSpaceHpf44k(SpaceHpfObject* hpf) { return init<44100>(*hpf); }
DspStatus orv_nv3d_initSpaceHpf32k(SpaceHpfObject* hpf) { return init<32000>(*hpf); }

DspStatus orv_nv3d_selectSpaceHpf(SpaceHpfObject* hpf, std::int32_t preset) {
    // Checked before anything is stored, so a refused preset leaves the old one in force.
    if (!inRange(preset, kSpaceHpf80Hz, kSpaceHpfCustom)) return kDspOutOfRange;
    hpf->preset = preset;
    if (preset == kSpaceHpfCustom) {
        // This points into the object itself, so a copy of the object needs a selection of its
        // own.
        hpf->selected = hpf->custom.data();
    } else {
        hpf->selected = hpf->hasRate() ? (*hpf->presets)[preset].data() : nullptr;
    }
    return orv_common_iirCascadeSetCoefs(hpf->cascade, kOrder, hpf->selected);
}

DspStatus orv_nv3d_spaceHpfProcess(SpaceHpfObject* hpf, const StereoIo* io, int frames) {
    if (!hpf->enable) {
        applyGain(*io, frames, hpf->bypassGain);
        return kDspOk;
    }
    applyGain(*io, frames, hpf->inputGain);
    const IirCascade& cascade = *hpf->cascade;
    if (cascade.enable && cascade.coefs) {
        Biquad highPass(cascadeSection(cascade.coefs, 0), *cascade.state);
        const float gain = cascadeGain(cascade.coefs, 1);
        filterSide(*io, frames, [&](float side) { return highPass(side) * gain; });
        highPass.save(*cascade.state);
    } else {
        filterSide(*io, frames, std::identity());
    }
    applyGain(*io, frames, hpf->outputGain);
    return kDspOk;
}

}  // namespace orv
