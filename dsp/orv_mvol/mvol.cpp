#include "orv_mvol/mvol.h"

#include <array>

#include "orv_common/kernels.h"
#include "orv_common/version.h"

namespace orv {
namespace {

/// From -69 dB at step 1 through -20 dB at step 40 to unity, in ever finer steps.
constexpr std::array kTaper{
    0.0f,      0.000352f, 0.000443f, 0.000562f, 0.000717f, 0.000916f, 0.001168f, 0.001482f, 0.001862f,
    0.00231f,  0.002819f, 0.003355f, 0.003956f, 0.004629f, 0.005383f, 0.006228f, 0.007181f, 0.008262f,
    0.009497f, 0.010924f, 0.012589f, 0.014556f, 0.016872f, 0.019574f, 0.022693f, 0.026247f, 0.030238f,
    0.03464f,  0.039399f, 0.044416f, 0.049551f, 0.054672f, 0.059743f, 0.064739f, 0.069655f, 0.07451f,
    0.079342f, 0.084211f, 0.089201f, 0.094419f, 0.1f,      0.105743f, 0.111357f, 0.116873f, 0.122337f,
    0.127808f, 0.133364f, 0.139093f, 0.145104f, 0.151521f, 0.158489f, 0.166045f, 0.174101f, 0.182631f,
    0.191602f, 0.200967f, 0.210669f, 0.220635f, 0.230781f, 0.241004f, 0.251189f, 0.26123f,  0.271141f,
    0.280975f, 0.290796f, 0.300683f, 0.310729f, 0.321038f, 0.331729f, 0.342937f, 0.354813f, 0.367296f,
    0.380223f, 0.393609f, 0.407468f, 0.421818f, 0.436673f, 0.452049f, 0.467964f, 0.484433f, 0.501476f,
    0.519112f, 0.537366f, 0.556258f, 0.575811f, 0.596048f, 0.616993f, 0.63867f,  0.661104f, 0.684323f,
    0.708353f, 0.733791f, 0.761051f, 0.789863f, 0.819902f, 0.850786f, 0.88207f,  0.913243f, 0.943726f,
    0.972878f, 1.0f};
static_assert(kTaper.size() == MvolObject().maxStep + 1);

/// A quarter of a cosine.
constexpr std::array kBalance{1.0f,    0.9877f, 0.9511f, 0.891f,  0.809f, 0.7071f,
                              0.5878f, 0.454f,  0.309f,  0.1564f, 0.0f};
static_assert(kBalance.size() == MvolObject().balanceCentre + 1);

void orv_mvol_applyTaper(const MvolObject& volume, const StereoIo& io, int frames) {
    applyGain(io, frames, volume.taper[volume.volumeStep]);
}

void orv_mvol_applyTaperWithHeadroom(MvolObject& volume, const StereoIo& io, int frames) {
    const float taper = volume.taper[volume.volumeStep];
    const float wanted = taper * volume.inputGain;
    const bool fits = taper <= 1.0f / volume.inputGain;
    volume.boostActive = fits ? 0 : 1;
    volume.boost = fits ? 1.0f : wanted;
    applyGain(io, frames, fits ? wanted : volume.taper[volume.maxStep]);
}

/// Turns the far channel down and leaves the near one alone.
void orv_mvol_applyBalance(const MvolObject& volume, const StereoIo& io, int frames) {
    const int toTheRight = volume.balance - volume.balanceCentre;
    if (toTheRight > 0) orv_common_scale(io.left, frames, volume.balanceTable[toTheRight]);
    if (toTheRight < 0) orv_common_scale(io.right, frames, volume.balanceTable[-toTheRight]);
}

/// `weightAt` takes the share of the block that has passed.
template <class Weight>
void fade(const StereoIo& io, int frames, Weight weightAt) {
    for (int i = 0; i < frames; ++i) {
        const float weight = weightAt(static_cast<float>(i) / static_cast<float>(frames));
        io.left[i] *= weight;
        io.right[i] *= weight;
    }
}

void orv_mvol_fadeIn(MvolObject& volume, const StereoIo& io, int frames) {
    orv_mvol_applyTaperWithHeadroom(volume, io, frames);
    fade(io, frames, [](float passed) { return passed; });
    volume.sounding = 1;
}

void orv_mvol_fadeOut(MvolObject& volume, const StereoIo& io, int frames) {
    orv_mvol_applyTaperWithHeadroom(volume, io, frames);
    if (volume.sounding) {
        fade(io, frames, [](float passed) { return 1.0f - passed; });
    } else {
        fillStereo(io, frames, 0.0f);
    }
    volume.sounding = 0;
}

}  // namespace

DspStatus orv_mvol_create(MvolObject** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    *out = memory.make<MvolObject>();
    if (memory.failed()) return memory.status();
    (*out)->taper = kTaper.data();
    (*out)->balanceTable = kBalance.data();
    return kDspOk;
}

void orv_mvol_process(MvolObject* volume, const StereoIo* io, int frames) {
    if (!volume->enable) return applyGain(*io, frames, volume->bypassGain);
    if (volume->mute) return orv_mvol_fadeOut(*volume, *io, frames);

    if (!volume->sounding) {
        orv_mvol_fadeIn(*volume, *io, frames);
    } else if (volume->headroomMode) {
        orv_mvol_applyTaperWithHeadroom(*volume, *io, frames);
    } else {
        orv_mvol_applyTaper(*volume, *io, frames);
    }
    orv_mvol_applyBalance(*volume, *io, frames);
}

std::uint8_t orv_mvol_getVersion(std::int32_t index) { return versionByte({1, 0, 0, 0}, index); }

}  // namespace orv
