/*
 * Applies a bass shelf and a treble shelf to a stereo pair in place, between an input and an
 * output gain. An init call selects the coefficient tables for one sample rate, the step setters
 * choose a record from each table, and `orv_basstreble_process` runs both filters. The tables are
 * shared by all objects of the same rate, while steps, gains and filter state belong to the
 * object. An enabled object needs its init call before it can process sound.
 */
#include "orv_basstreble/basstreble.h"

#include <cmath>

#include "orv_common/kernels.h"
#include "orv_common/sections.h"
#include "orv_common/version.h"
#include "orv_design/bands.h"

namespace orv {
namespace {

constexpr float kBassCornerHz = 300.0f;
constexpr float kTrebleCornerHz = 3000.0f;
constexpr float kShelfSlope = 0.5f;

// Rounds in double precision before narrowing to float: 0.12345678 becomes 0.123457.
float toSixPlaces(double value) { return static_cast<float>(std::round(value * 1e6) / 1e6); }

ToneTable designTable(BandType shelf, float cornerHz, int sampleRate) {
    ToneTable table{};
    for (int stepDb = -kToneMaxStepDb; stepDb <= kToneMaxStepDb; ++stepDb) {
        const auto [b0, b1, b2, a1, a2] =
            designBand({shelf, cornerHz, kShelfSlope, static_cast<float>(stepDb), 0}, sampleRate);
        // One record per whole decibel, shifted so that the lowest step lands at index 0 and 0 dB
        // at index `kToneMaxStepDb`.
        table[stepDb + kToneMaxStepDb] = {toSixPlaces(b0), toSixPlaces(b1), toSixPlaces(b2), toSixPlaces(a1),
                                          toSixPlaces(a2)};
    }
    return table;
}

DspStatus selectStep(const ToneTable* table, std::int32_t stepDb, std::int32_t& index,
                     const BiquadCoefs*& record) {
    // A step out of range changes neither the index nor the record, so the previous setting stays
    // in force.
    if (!inRange(stepDb, -kToneMaxStepDb, kToneMaxStepDb)) return kDspOutOfRange;
    index = stepDb;
    // Before init there is no table, so only the index is kept; `init` turns it into a record
    // later.
    if (table) record = &(*table)[stepDb + kToneMaxStepDb];
    return kDspOk;
}

template <int SampleRate>
void init(BassTrebleObject& tone) {
    // Each sample rate has its own instance of this template and so its own tables. They are
    // designed on the first init at that rate, which makes that call much slower than later ones.
    static const ToneTable kBass = designTable(kBandLowShelf, kBassCornerHz, SampleRate);
    static const ToneTable kTreble = designTable(kBandHighShelf, kTrebleCornerHz, SampleRate);
    tone.bassTable = &kBass;
    tone.trebleTable = &kTreble;
    // Selecting the stored step again moves the record pointer to the new table, so the tone
    // setting survives a change of rate.
    tone.setBassStep(tone.bassIndex);
    tone.setTrebleStep(tone.trebleIndex);
    // State gathered at another rate does not fit the new coefficients, so init starts from
    // silence. A mere change of step keeps the state.
    tone.bassState = {};
    tone.trebleState = {};
}

void orv_basstreble_applyShelves(BassTrebleObject& tone, const StereoIo io, int frames) {
    BiquadLanes bass(*tone.bassRecord, tone.bassState[0], tone.bassState[1]);
    BiquadLanes treble(*tone.trebleRecord, tone.trebleState[0], tone.trebleState[1]);
    // Each frame passes through bass and then treble in a single loop, with left and right handled
    // together.
    for (int i = 0; i < frames; ++i) storeFrame(io, i, treble(bass(loadFrame(io, i))));
    // The state goes back to the object here; otherwise the next block would not continue from
    // this one.
    bass.save(tone.bassState[0], tone.bassState[1]);
    treble.save(tone.trebleState[0], tone.trebleState[1]);
}

}  // namespace

DspStatus orv_basstreble_create(BassTrebleObject** out, void* workspace, DspAllocator allocator, void* user) {
    DspMemory memory(workspace, allocator, user);
    *out = memory.make<BassTrebleObject>();
    return memory.status();
}

void orv_basstreble_init48k(BassTrebleObject* tone) { init<48000>(*tone); }
void orv_basstreble_init44k(BassTrebleObject* tone) { init<44100>(*tone); }
void orv_basstreble_init32k(BassTrebleObject* tone) { init<32000>(*tone); }

DspStatus BassTrebleObject::setBassStep(std::int32_t stepDb) {
    return selectStep(bassTable, stepDb, bassIndex, bassRecord);
}

DspStatus BassTrebleObject::setTrebleStep(std::int32_t stepDb) {
    return selectStep(trebleTable, stepDb, trebleIndex, trebleRecord);
}

DspStatus orv_basstreble_process(BassTrebleObject* tone, const StereoIo* io, int frames) {
    if (frames < 1) return kDspOk;
    // Bypass comes before the check for a rate, so a disabled object works without init. The
    // filter state stands still meanwhile.
    if (!tone->enable) {
        applyGain(*io, frames, tone->bypassGain);
        return kDspOk;
    }
    if (!tone->hasRate()) return kDspUnsupported;
    applyGain(*io, frames, tone->inputGain);
    orv_basstreble_applyShelves(*tone, *io, frames);
    applyGain(*io, frames, tone->outputGain);
    return kDspOk;
}

std::uint8_t orv_basstreble_getVersion(std::int32_t index) { return versionByte({1, 0, 0, 0}, index); }

}  // namespace orv
