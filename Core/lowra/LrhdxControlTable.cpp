/*
 * Pairs the description of each control with a function that stores its value and one that reads
 * it back. Most values live in the chain, while the custom size's settings live in the holder and
 * carry a role that tells the caller a redesign is due. Where the stored form differs from the
 * host's, as with gains and the bass level, setter and getter convert in opposite directions and
 * must be changed together.
 */
#include "lowra/LrhdxControlTable.h"

#include <string>
#include <utility>

namespace orv {
namespace {

using Binding = LrhdxControl::Binding;
using Role = LrhdxControl::Role;
using Holder = LrhdxDspHolder;

// Where values go. An enumeration refuses a value that it lacks; the other controls ignore one outside
// their range and still succeed, which hosts may rely on.

void Assign(std::int32_t& field, const ControlValue& value) { field = value.AsInt(); }
void Assign(float& field, const ControlValue& value) { field = value.AsFloat(); }

template <auto Field>
ControlValue ReadChain(const Holder& holder) {
    return holder.chain->*Field;
}

template <auto Field>
ControlValue ReadGain(const Holder& holder) {
    return GainToDecibels(holder.chain->*Field);
}

template <auto Field>
ControlValue ReadCustom(const Holder& holder) {
    return holder.*Field;
}

// The chain keeps this level with 1 added, so a stored 1.33 reads as 0.33.
ControlValue ReadBassLevel(const Holder& holder) { return holder.chain->bassLevel - 1.0f; }

template <auto Field>
UtilityStatus WriteChain(Holder& holder, const ControlValue& value, const ControlDescriptor& row) {
    // The limits come from the control's own row, so changing the table changes what is accepted.
    // A dynamics level of 1.2 against 0 to 1 leaves the field alone. Assign's overload follows the
    // field's type, which lets one template serve integers and floats.
    if (inRange(value.AsFloat(), row.min.AsFloat(), row.max.AsFloat())) Assign(holder.chain->*Field, value);
    return kUtilityOk;
}

/// A gain below the control's range is taken too.
template <auto Field>
UtilityStatus WriteGain(Holder& holder, const ControlValue& decibels, const ControlDescriptor& /*row*/) {
    const float gain = DecibelsToGain(decibels.AsFloat());
    // The test is on the linear gain and not on the row's -40 dB minimum: -60 dB becomes 0.001 and
    // is stored, while +6 dB becomes about 2 and is ignored.
    if (isUnitLevel(gain)) holder.chain->*Field = gain;
    return kUtilityOk;
}

template <auto Field>
UtilityStatus WriteCustom(Holder& holder, const ControlValue& value, const ControlDescriptor& /*row*/) {
    Assign(holder.*Field, value);
    return kUtilityOk;
}

UtilityStatus WriteEnable(Holder& holder, const ControlValue& value, const ControlDescriptor& /*row*/) {
    // Any nonzero value counts as on.
    holder.chain->enable = value.AsInt() != 0;
    return kUtilityOk;
}

UtilityStatus WriteMode(Holder& holder, const ControlValue& mode, const ControlDescriptor& /*row*/) {
    if (!inRange(mode.AsInt(), kLrhdxMono, kLrhdxStereo)) return kUtilityOutOfRange;
    holder.chain->mode = mode.AsInt();
    return kUtilityOk;
}

UtilityStatus WriteSize(Holder& holder, const ControlValue& size, const ControlDescriptor& /*row*/) {
    // The chain judges the size itself, and its status goes straight back to the caller, so a
    // refusal is reported.
    return orv_lrhdx_setSpeakerSize(holder.chain, size.AsInt());
}

UtilityStatus WriteBassLevel(Holder& holder, const ControlValue& level, const ControlDescriptor& /*row*/) {
    // Undoes the subtraction in ReadBassLevel: 0.33 from the host is passed on as 1.33.
    orv_lrhdx_setBassLevel(holder.chain, level.AsFloat() + 1.0f);
    return kUtilityOk;
}

template <auto Field>
constexpr Binding kChainField{WriteChain<Field>, ReadChain<Field>};
template <auto Field>
constexpr Binding kChainGain{WriteGain<Field>, ReadGain<Field>};
// The role marks these rows for the caller; the setter stores the value and starts no design
// itself.
template <auto Field>
constexpr Binding kCustom{WriteCustom<Field>, ReadCustom<Field>, Role::CustomSetting};
constexpr Binding kEnable{WriteEnable, ReadChain<&LrhdxState::enable>};
constexpr Binding kMode{WriteMode, ReadChain<&LrhdxState::mode>};
constexpr Binding kSpeakerSize{WriteSize, ReadChain<&LrhdxState::speakerSize>, Role::SizeChoice};
constexpr Binding kBassLevel{WriteBassLevel, ReadBassLevel};

// What controls are.

ControlDescriptor Integer(const char* label, const char* key, int min, int max, int initial,
                          std::uint32_t flags = 0) {
    // The fields are filled by position: group 0, then minimum, maximum, a step of 1, the default
    // and the flags. Integer limits make integer values, where Gain and Percent pass floats.
    return {label, key, 0, min, max, 1, initial, flags};
}

ControlDescriptor Gain(const char* label, const char* key, float initialDb) {
    return {label, key, 0, -40.0f, 0.0f, 0.1f, initialDb, ControlFlagDecibels};
}

ControlDescriptor Percent(const char* label, const char* key, float initial) {
    return {label, key, 0, 0.0f, 1.0f, 0.01f, initial};
}

ControlDescriptor Choice(const char* label, const char* key, int initial, std::vector<EnumItem> items) {
    // Minimum, maximum and step keep their defaults, as the items define what can be chosen.
    return {.label = label, .key = key, .defaultValue = initial, .items = std::move(items)};
}

// The key is the label behind a prefix, so "Mono" gets the key "LRHDX-Mono" and rewording a label
// also changes the key hosts use.
EnumItem Item(const std::string& label, std::int32_t value) { return {label, "LRHDX-" + label, value}; }

std::vector<EnumItem> SpeakerSizes() {
    std::vector<EnumItem> items;
    items.reserve(kLrhdxCustomSize + 1);
    for (std::int32_t size = 0; size < kLrhdxCustomSize; ++size) {
        // An item's value is its index in the preset table: index 3, the 120 Hz start size,
        // becomes "120Hz" with the key "LRHDX-120Hz".
        items.push_back(Item(std::to_string(kLrhdxPresetSizesHz[size]) + "Hz", size));
    }
    // Takes the value just after the last preset, so the values run on without a gap.
    items.push_back(Item("Custom", kLrhdxCustomSize));
    return items;
}

}  // namespace

std::span<const LrhdxControl> LrhdxControlTable() {
    // Built on the first call and kept, so the returned span stays valid after the function
    // returns. A row's position is its control index: Enable is 0 and the four custom settings are
    // 8 to 11, so a row inserted in the middle would renumber those after it.
    static const LrhdxControl table[]{
        {Integer("Enable", "LRHDX-Process Enable", 0, 1, 0, ControlFlagToggle), kEnable},
        {Gain("Input Gain (dB)", "LRHDX-Input Gain", -6.0f), kChainGain<&LrhdxState::inputGain>},
        {Gain("Bypass Gain (dB)", "LRHDX-Bypass Gain", 0.0f), kChainGain<&LrhdxState::bypassGain>},
        {Choice("Mode", "LRHDX-Mode", kLrhdxStereo, {Item("Mono", kLrhdxMono), Item("Stereo", kLrhdxStereo)}),
         kMode},
        {Choice("Speaker Size", "LRHDX-Speaker Size", kLrhdxStartSize, SpeakerSizes()), kSpeakerSize},
        {Integer("High Pass Order", "LRHDX-High Pass Order", 1, kLrhdxMaxHighPassOrder, 4),
         kChainField<&LrhdxState::highPassOrder>},
        {Percent("Dynamics Level", "LRHDX-Dynamics Level", 0.3f), kChainField<&LrhdxState::dynamicsLevel>},
        {Percent("Bass Level", "LRHDX-Bass Level", 0.33f), kBassLevel},
        {Integer("Custom Freq", "LRHDX-Custom Freq", 40, 600, 100), kCustom<&Holder::customFreqHz>},
        {Percent("High Pass Ratio", "LRHDX-High Pass Ratio", 0.8f), kCustom<&Holder::highPassRatio>},
        {Percent("Temporal Gain", "LRHDX-Temporal Gain", 0.33f), kCustom<&Holder::temporalGain>},
        {Percent("Extended Bass Level", "LRHDX-Extended Bass Level", 0.5f),
         kCustom<&Holder::extendedBassLevel>},
    };
    return table;
}

}  // namespace orv
