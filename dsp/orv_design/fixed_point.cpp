/*
 * Designs a cascade in float, scales its sections and converts it to integer words. The designs
 * share one path: the work area holds the float cascade with the scaling's own space behind it,
 * and the quantizer passed in sets the word size. Output words are written only after the float
 * design has succeeded. The 16-bit versions then make a last pass over the finished words to
 * restore exact zeros.
 */
#include "orv_design/fixed_point.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "orv_design/butterworth.h"

namespace orv {
namespace {

using enum FixedBiquadCascade::Word;

float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

/// The integer bits, sign included, that a value of this magnitude needs.
int shiftFor(float largest) {
    // Zero has no logarithm, so it is answered first. Otherwise 1.0 needs 2 bits, 0.75 needs 1 and
    // 0.3 needs 0; smaller values also get 0, as a shift is never negative.
    if (largest == 0.0f) return 0;
    const float bits = std::log10(largest) / std::log10(2.0f) + 1.0f;
    return std::max(static_cast<int>(std::floor(bits)) + 1, 0);
}

/// Writes the values' common shift and then the values; returns the end of what it wrote.
template <class Word>
Word* quantizeGroup(std::span<const float> values, int bits, Word* out) {
    // Non-finite values count as zero here as well as below, so one bad coefficient cannot spoil
    // the shift that the others share.
    float largest = 0.0f;
    for (const float value : values) largest = std::max(largest, std::fabs(finiteOrZero(value)));
    const int shift = shiftFor(largest);
    *out++ = static_cast<Word>(shift);

    // Double holds the 32-bit limit 2^31 - 1 exactly, which float cannot.
    const double fullScale = std::ldexp(1.0, bits - 1);
    for (const float value : values) {
        // With 16 bits and a largest value of 1.0 the shift is 2, so 1.0 becomes 2^14 = 16384. A
        // value just under 2, such as 1.99999, rounds to 32768 at that shift, and the clamp brings
        // it to 32767.
        const double scaled = std::ldexp(static_cast<double>(finiteOrZero(value)), bits - shift);
        *out++ = static_cast<Word>(std::clamp(std::round(scaled), -fullScale, fullScale - 1.0));
    }
    return out;
}

template <class Word>
void quantize(const float* cascade, int order, int bits, Word* out) {
    // `cascade` moves along with k, so after the loop it points at the gain that follows the last
    // section. Order 3 has 2 sections and gives 2 * 6 + 2 = 14 words.
    for (int k = 0; k < sectionsForOrder(order); ++k, cascade += kBiquadFloats) {
        out = quantizeGroup({cascade, kBiquadFloats}, bits, out);
    }
    quantizeGroup({cascade, 1}, bits, out);
}

template <class Word>
using Quantizer = void (*)(const float* cascade, int order, Word* out);

/// The scaling works in the space behind the cascade.
template <class Word>
void scaleAndQuantize(float* cascade, int order, Quantizer<Word> quantizer, Word* out) {
    const int sections = sectionsForOrder(order);
    // Scaling has to come before the quantizer reads the cascade, and the work area must have room
    // for both parts.
    orv_design_sectionScaling(cascade, sections, cascade + cascadeFloats(sections));
    quantizer(cascade, order, out);
}

template <class Word>
DspStatus hpfLpf(Quantizer<Word> quantizer, int order, int sampleRate, int type, Word* out, void* work,
                 float cutoffHz) {
    // The choice below treats whatever is not low-pass as high-pass, so unknown types have to be
    // turned away first.
    if (type != kHpfLpfLowPass && type != kHpfLpfHighPass) return kDspOutOfRange;
    const auto design =
        type == kHpfLpfLowPass ? orv_design_butterworthLowpass : orv_design_butterworthHighpass;
    float* cascade = scratchFloats(work);
    const DspStatus status = design(order, sampleRate, cascade, cutoffHz);
    if (status == kDspOk) scaleAndQuantize(cascade, order, quantizer, out);
    return status;
}

template <class Word>
DspStatus peq(Quantizer<Word> quantizer, const BiquadDesignRequest* request, Word* out, void* work) {
    float* cascade = scratchFloats(work);
    const DspStatus status = orv_design_biquadCascade(request, cascade);
    // The quantizer counts in filter orders, and each band is a full biquad, so 3 bands pass as
    // order 6.
    if (status == kDspOk) scaleAndQuantize(cascade, 2 * request->count, quantizer, out);
    return status;
}

void pinDoubleZero(std::int16_t* section, bool lowpass) {
    // Words rounded one by one can miss the ratio: b0 = 0.292893 and b1 = 0.585786 at shift 1
    // become 9598 and 19195, and this makes b1 19196. b2 is left alone because the designs give it
    // the same value as b0. Working from b0 also keeps an inverted band's polarity.
    section[kB1] = static_cast<std::int16_t>((lowpass ? 2 : -2) * section[kB0]);
}

}  // namespace

void orv_design_quantize32(const float* cascade, int order, std::int32_t* out) {
    quantize(cascade, order, 32, out);
}
void orv_design_quantize24(const float* cascade, int order, std::int32_t* out) {
    quantize(cascade, order, 24, out);
}
void orv_design_quantize16(const float* cascade, int order, std::int16_t* out) {
    quantize(cascade, order, 16, out);
}

void orv_design_fixHpfLpfSigns(int type, std::int16_t* words, int order) {
    // An odd order starts with a first-order section, where b1 is plus or minus b0 and b2 is 0;
    // doubling b1 there would ruin its single zero.
    const int firstBiquad = order & 1;
    for (int k = firstBiquad; k < sectionsForOrder(order); ++k) {
        pinDoubleZero(words + kSectionWords * k, type == kHpfLpfLowPass);
    }
}

void orv_design_fixPeqSigns16(const BiquadDesignRequest* request, std::int16_t* words) {
    for (int k = 0; k < request->count; ++k) {
        std::int16_t* section = words + kSectionWords * k;
        const std::int32_t type = request->bands[k].type;
        if (type == kBandLowPass || type == kBandHighPass) {
            pinDoubleZero(section, type == kBandLowPass);
        } else if (type == kBandBandPass) {
            // With b1 = 0 and b2 = -b0 the zeros sit exactly at 0 Hz and half the rate. Other
            // types keep their rounded words.
            section[kB1] = 0;
            section[kB2] = static_cast<std::int16_t>(-section[kB0]);
        }
    }
}

DspStatus orv_design_hpfLpf32(int order, int sampleRate, int type, std::int32_t* out, void* work,
                              float cutoffHz) {
    return hpfLpf(orv_design_quantize32, order, sampleRate, type, out, work, cutoffHz);
}

DspStatus orv_design_hpfLpf24(int order, int sampleRate, int type, std::int32_t* out, void* work,
                              float cutoffHz) {
    return hpfLpf(orv_design_quantize24, order, sampleRate, type, out, work, cutoffHz);
}

DspStatus orv_design_hpfLpf16(int order, int sampleRate, int type, std::int16_t* out, void* work,
                              float cutoffHz) {
    const DspStatus status = hpfLpf(orv_design_quantize16, order, sampleRate, type, out, work, cutoffHz);
    if (status == kDspOk) orv_design_fixHpfLpfSigns(type, out, order);
    return status;
}

DspStatus orv_design_peq32(const BiquadDesignRequest* request, std::int32_t* out, void* work) {
    return peq(orv_design_quantize32, request, out, work);
}

DspStatus orv_design_peq24(const BiquadDesignRequest* request, std::int32_t* out, void* work) {
    return peq(orv_design_quantize24, request, out, work);
}

DspStatus orv_design_peq16(const BiquadDesignRequest* request, std::int16_t* out, void* work) {
    const DspStatus status = peq(orv_design_quantize16, request, out, work);
    // After a failure the words were never written, so there is nothing to correct.
    if (status == kDspOk) orv_design_fixPeqSigns16(request, out);
    return status;
}

}  // namespace orv
