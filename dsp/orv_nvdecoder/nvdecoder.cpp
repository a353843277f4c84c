/*
 * Turns a stereo block into left, right, centre and two surround signals, plus a silent
 * low-frequency channel. The input matrix puts a scaled pair, its sum and its difference into the
 * scratch; the filter and the steering then work through the block in chunks and fill one gain
 * curve per steering signal. The output matrix multiplies signals by curves once the whole block
 * is steered. A rate init has to come before processing, and both the input gain and the mono
 * stage overwrite the caller's input.
 */
#include "orv_nvdecoder/nvdecoder.h"

#include <algorithm>
#include <utility>

#include "orv_common/kernels.h"
#include "orv_common/version.h"
#include "orv_nvdecoder/nvdecoder_steering.h"

namespace orv {
namespace {

struct RateTuning {
    int period, rampLength;
    FirstOrderCoefs levelPrefilter;
};

// These need static storage, because the decoder keeps a pointer to the prefilter coefficients
// after init returns.
constexpr RateTuning k48k{139, 69, {-0.00695628719f, 0.00695628719f, 0.933847845f}};
constexpr RateTuning k44k{128, 64, {-0.00755409291f, 0.00755409291f, 0.933847845f}};
constexpr RateTuning k32k{92, 46, {-0.010380202f, 0.010380202f, 0.909957111f}};

DspStatus init(NvDecoderObject& decoder, const RateTuning& tuning) {
    orv_nvdecoder_reset(&decoder);
    // The reset above does not assign the phase network's state, so init clears it here.
    decoder.inputStage->phaseState = {};
    decoder.levelPrefilter = &tuning.levelPrefilter;
    decoder.work->period = tuning.period;
    SteeringRamp& ramp = decoder.work->ramp;
    ramp.length = tuning.rampLength;
    ramp.lengthAsFloat = static_cast<float>(tuning.rampLength);
    ramp.inverseLength = 1.0f / ramp.lengthAsFloat;
    return kDspOk;
}

/// The signals of one block, laid out in the scratch.
struct Signals {
    Signals(float* areas, int frames) {
        // Each call hands out `frames` floats and moves on. `areas` is captured by reference, so
        // the copy of `next` that generate receives continues from the same place. For 256 frames
        // the difference starts at float 512, the sum at 768 and the steering curves at 1024.
        const auto next = [&] { return std::exchange(areas, areas + frames); };
        pair = {next(), next()};
        difference = next();
        sum = next();
        std::ranges::generate(steering, next);
        temporary = {next(), next()};
    }

    StereoIo pair;
    float* difference;
    float* sum;
    SteeringSignals steering;
    // Working space for the filter; each chunk starts again at its beginning.
    StereoIo temporary;
};

void orv_nvdecoder_sumDiff(const StereoIo& io, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float left = io.left[i];
        const float right = io.right[i];
        io.left[i] = left + right;
        io.right[i] = left - right;
    }
}

/// Two copies of the left input in quadrature have no dominant direction, so mono fills the room.
void orv_nvdecoder_inputStage(NvDecoderInputStage& stage, const StereoIo& io, int frames) {
    // The gain comes before the copy so that both channels carry it. Whatever the right input held
    // is lost.
    orv_common_scale(io.left, frames, stage.gain);
    orv_common_copy(io.left, io.right, frames);
    orv_common_phaseNetworkRun(&io, &io, stage.phaseState.data(), frames);
    orv_nvdecoder_sumDiff(io, frames);
}

void orv_nvdecoder_inputMatrix(const StereoIo& in, const Signals& signals, int frames) {
    const auto [left, right] = signals.pair;
    for (int i = 0; i < frames; ++i) left[i] = 0.63f * in.left[i];
    for (int i = 0; i < frames; ++i) right[i] = 0.63f * in.right[i];
    for (int i = 0; i < frames; ++i) {
        // A left input of 1 with a silent right one gives 0.63 in the pair and 0.504 in both sum
        // and difference. Equal inputs of 1 give a sum of 1.008 and no difference.
        const float leftShare = 0.8f * left[i];
        const float rightShare = 0.8f * right[i];
        signals.difference[i] = leftShare - rightShare;
        signals.sum[i] = rightShare + leftShare;
    }
}

void orv_nvdecoder_outputFront(const Signals& signals, bool cinema, const SurroundIo& out, int frames) {
    const float* gain = signals.steering[kFrontGain];
    // Cinema mode also takes a steered share of the opposite channel away: with own and other at
    // 0.63, a share of 0.5 and a gain of 1, the output is 0.315.
    const auto steer = [&](float* output, const float* own, const float* other, const float* cancelled) {
        if (cinema) {
            for (int i = 0; i < frames; ++i) output[i] = gain[i] * (own[i] - cancelled[i] * other[i]);
        } else {
            for (int i = 0; i < frames; ++i) output[i] = gain[i] * own[i];
        }
    };
    steer(out.left, signals.pair.left, signals.pair.right, signals.steering[kRightFromLeft]);
    steer(out.right, signals.pair.right, signals.pair.left, signals.steering[kLeftFromRight]);
}

void orv_nvdecoder_outputCentre(const Signals& signals, const SurroundIo& out, int frames) {
    for (int i = 0; i < frames; ++i) out.centre[i] = signals.steering[kCentreGain][i] * signals.sum[i];
    // Written although nothing is decoded for it, so that no old samples remain in the caller's
    // buffer.
    std::fill_n(out.lowFrequency, frames, 0.0f);
}

void orv_nvdecoder_outputSurround(const Signals& signals, const SurroundIo& out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float surround = signals.steering[kSurroundGain][i] * signals.difference[i];
        out.leftSurround[i] = signals.steering[kLeftSurroundGain][i] * surround;
        // The difference is left minus right, so the negation brings a sound from the right input
        // back to its own polarity: a difference of -0.504 at unity gains leaves here as 0.504.
        out.rightSurround[i] = -signals.steering[kRightSurroundGain][i] * surround;
    }
}

void orv_nvdecoder_outputMatrix(const Signals& signals, bool cinema, const SurroundIo& out, int frames) {
    orv_nvdecoder_outputFront(signals, cinema, out, frames);
    orv_nvdecoder_outputCentre(signals, out, frames);
    orv_nvdecoder_outputSurround(signals, out, frames);
}

}  // namespace

DspStatus orv_nvdecoder_create(NvDecoderObject** out, void* workspace, DspAllocator allocator, void* user) {
    *out = nullptr;
    DspMemory memory(workspace, allocator, user);
    auto* decoder = memory.make<NvDecoderObject>();
    auto* work = memory.make<NvDecoderWork>();
    auto* inputStage = memory.make<NvDecoderInputStage>();
    // Checked before the objects are linked; on failure the caller's pointer stays null.
    if (memory.failed()) return memory.status();
    decoder->work = work;
    decoder->inputStage = inputStage;
    *out = decoder;
    return kDspOk;
}

DspStatus orv_nvdecoder_init48k(NvDecoderObject* decoder) { return init(*decoder, k48k); }
DspStatus orv_nvdecoder_init44k(NvDecoderObject* decoder) { return init(*decoder, k44k); }
DspStatus orv_nvdecoder_init32k(NvDecoderObject* decoder) { return init(*decoder, k32k); }

void orv_nvdecoder_reset(NvDecoderObject* decoder) {
    NvDecoderWork& work = *decoder->work;
    orv_nvdecoder_clearState(work);
    // All three are cleared together, since a leftover step would belong to a ramp that no longer
    // exists.
    work.ramp.target = work.ramp.current = work.ramp.step = {};
    work.position = 0;
    work.leftPrefilter = work.rightPrefilter = {};
}

DspStatus orv_nvdecoder_process(NvDecoderObject* decoder, const StereoIo* in, const SurroundIo* out,
                                int frames, void* scratch) {
    if (frames < 1) return kDspOk;
    // Tested ahead of the gain, so a refused call leaves the input as it was.
    if (!decoder->hasRate()) return kDspUnsupported;

    applyGain(*in, frames, decoder->inputGain);
    if (decoder->mode == kNvDecoderMono) orv_nvdecoder_inputStage(*decoder->inputStage, *in, frames);

    const Signals signals(scratchFloats(scratch), frames);
    // Nothing below reads `in` again, and the outputs are written last, so they may share its
    // buffers.
    orv_nvdecoder_inputMatrix(*in, signals, frames);
    for (int at = 0; at < frames;) {
        // The limit is asked for anew on each pass. If it were 100 every time, 250 frames would go
        // as 100, 100 and 50. The filter gets pointers moved to the chunk, the steering the
        // chunk's bounds within the full curves.
        const int chunk = std::min(frames - at, decoder->work->longestChunk());
        orv_nvdecoder_filter(*decoder, signals.pair.advanced(at), chunk, signals.temporary);
        orv_nvdecoder_steer(*decoder, signals.steering, at, at + chunk);
        at += chunk;
    }
    orv_nvdecoder_outputMatrix(signals, decoder->mode == kNvDecoderCinema, *out, frames);
    return kDspOk;
}

std::uint8_t orv_nvdecoder_getVersion(std::int32_t index) { return versionByte({3, 0, 0, 0}, index); }

}  // namespace orv
