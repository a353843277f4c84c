/*
 * Builds a technology's control table and carries values between the host and the variables that
 * the rows point to. Each kind of row goes through `Add`, and the chained calls then refine the
 * row it returns. On `Set` a value is converted, written to its field and followed by the row's
 * action; `Get` reads the field and undoes the decibel conversion. The table does not own the
 * fields, so they must outlive its use.
 */
#include "framework/ControlTable.h"

#include <algorithm>

namespace orv {
namespace {

ControlValue ToField(const ControlRow& row, const ControlValue& value) {
    switch (row.conversion) {
    case Conversion::kSwitch: return value.AsInt() != 0 ? 1 : 0;
    case Conversion::kDecibels: return DecibelsToGain(value.AsFloat());
    // The range is read from the descriptor, whose min must not exceed its max.
    case Conversion::kLimited:
        return std::clamp(value.AsFloat(), row.descriptor.min.AsFloat(), row.descriptor.max.AsFloat());
    default: return value;
    }
}

}  // namespace

// The action runs last so that it sees the new value, and its status becomes the result. If it
// refuses, the field still holds the new value unless the action itself changes it. Without an
// action, `changed` is not touched.
UtilityStatus ControlRow::Set(const ControlValue& value, bool* changed) const {
    if (std::holds_alternative<std::monostate>(field)) return kUtilityUnsupported;
    const ControlValue converted = ToField(*this, value);
    if (const auto* integer = std::get_if<std::int32_t*>(&field)) **integer = converted.AsInt();
    if (const auto* number = std::get_if<float*>(&field)) **number = converted.AsFloat();
    return action ? action(changed) : kUtilityOk;
}

UtilityStatus ControlRow::Get(ControlValue* out) const {
    if (std::holds_alternative<std::monostate>(field)) return kUtilityUnsupported;
    if (const auto* integer = std::get_if<std::int32_t*>(&field)) *out = **integer;
    if (const auto* number = std::get_if<float*>(&field)) *out = **number;
    // Only decibels are turned back. A switch that was set to 5 reads as 1.
    if (conversion == Conversion::kDecibels) *out = GainToDecibels(out->AsFloat());
    // A float control may sit on an integer field; a 1 in that field then reads as 1.0.
    if (descriptor.defaultValue.Type() == ValueType::kFloat) *out = out->AsFloat();
    return kUtilityOk;
}

ControlRow& ControlRow::Converted(Conversion how) {
    conversion = how;
    return *this;
}

ControlRow& ControlRow::Stepped(float step) {
    descriptor.step = step;
    return *this;
}

// Replaces the flags rather than adding to them, so on a `Toggle` or `Decibels` row the kind's own
// flag has to be passed again.
ControlRow& ControlRow::Flagged(std::uint32_t flags) {
    descriptor.flags = flags;
    return *this;
}

// Shares the one action slot with `Through`: whichever is called last on a row wins.
ControlRow& ControlRow::Then(std::function<void()> effect) {
    return Through([effect = std::move(effect)](bool* /*changed*/) {
        effect();
        return kUtilityOk;
    });
}

ControlRow& ControlRow::Through(Action fullAction) {
    action = std::move(fullAction);
    return *this;
}

// The condition is kept and asked anew on each query, so whatever it refers to must live as long
// as the row.
ControlRow& ControlRow::WithoutEffectWhile(std::function<bool()> condition) {
    isWithoutEffect = std::move(condition);
    return *this;
}

// The type of `Number` becomes the control's type. The initial value goes into the descriptor
// only, not into the field. A deque keeps the returned reference valid while further rows are
// added at the end.
template <class Number>
ControlRow& ControlTable::Add(Text key, Text label, ControlField field, Number initial, Number min,
                              Number max, Number step) {
    m_rows.push_back({{label, m_keyPrefix + key, m_group, min, max, step, initial}, field});
    return m_rows.back();
}

ControlRow& ControlTable::Toggle(Text key, Text label, std::int32_t* field, std::int32_t on) {
    return Integer(key, label, field, on, 0, 1).Flagged(ControlFlagToggle).Converted(Conversion::kSwitch);
}

ControlRow& ControlTable::Integer(Text key, Text label, std::int32_t* field, std::int32_t initial,
                                  std::int32_t min, std::int32_t max) {
    return Add(key, label, field, initial, min, max, 1);
}

ControlRow& ControlTable::Level(Text key, Text label, ControlField field, float initial, float min,
                                float max) {
    return Add(key, label, field, initial, min, max, 0.01f);
}

ControlRow& ControlTable::Decibels(Text key, Text label, float* field, float initialDb, float minDb,
                                   float maxDb) {
    return Add(key, label, field, initialDb, minDb, maxDb, 0.1f)
        .Flagged(ControlFlagDecibels)
        .Converted(Conversion::kDecibels);
}

// Item keys are taken as they come; pass the items through `Prefixed` first if they need the
// prefix.
ControlRow& ControlTable::Choice(Text key, Text label, ControlField field, std::int32_t initial,
                                 std::vector<EnumItem> items) {
    ControlRow& row = Add(key, label, field, initial, 0, 0, 0);
    row.descriptor.items = std::move(items);
    return row;
}

std::vector<EnumItem> ControlTable::Prefixed(std::vector<EnumItem> items) const {
    for (EnumItem& item : items) item.key.insert(0, m_keyPrefix);
    return items;
}

bool ControlTable::IsWithoutEffect(std::int32_t index) const {
    if (index < 0 || index >= std::ssize(m_rows)) return false;
    // The first test is needed because calling an empty `std::function` throws.
    return m_rows[index].isWithoutEffect && m_rows[index].isWithoutEffect();
}

}  // namespace orv
