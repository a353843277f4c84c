// A designer's controls as rows: what each control is, and which member of the designer's record
// holds its value. Storing and reading back walk the same row.
#pragma once

#include <span>
#include <variant>

#include "framework/ControlDescriptor.h"

namespace orv {

/// A frequency that the host gives in whole hertz and the design takes as a float.
template <class Record>
struct WholeHertz {
    float Record::*member;
};

/// A value is stored as it comes, without a range check: the design makes do with what it finds.
template <class Record>
class DesignerField {
public:
    // Implicit, so that a row can simply name the member.
    constexpr DesignerField(bool Record::*member) : m_member(member) {}
    constexpr DesignerField(std::int32_t Record::*member) : m_member(member) {}
    constexpr DesignerField(float Record::*member) : m_member(member) {}
    constexpr DesignerField(WholeHertz<Record> member) : m_member(member) {}

    void Store(Record& record, const ControlValue& value) const {
        if (const auto* toggle = std::get_if<bool Record::*>(&m_member)) {
            record.*(*toggle) = value.AsInt() != 0;
        } else if (const auto* integer = std::get_if<std::int32_t Record::*>(&m_member)) {
            record.*(*integer) = value.AsInt();
        } else if (const auto* number = std::get_if<float Record::*>(&m_member)) {
            record.*(*number) = value.AsFloat();
        } else {
            record.*(std::get<WholeHertz<Record>>(m_member).member) = static_cast<float>(value.AsInt());
        }
    }

    /// The value has the control's type.
    [[nodiscard]] ControlValue Load(const Record& record) const {
        if (const auto* toggle = std::get_if<bool Record::*>(&m_member)) return record.*(*toggle) ? 1 : 0;
        if (const auto* integer = std::get_if<std::int32_t Record::*>(&m_member)) return record.*(*integer);
        if (const auto* number = std::get_if<float Record::*>(&m_member)) return record.*(*number);
        return TruncateToInt(record.*(std::get<WholeHertz<Record>>(m_member).member) + 0.5f);
    }

private:
    std::variant<bool Record::*, std::int32_t Record::*, float Record::*, WholeHertz<Record>> m_member;
};

struct DesignerItem {
    const char* label;
    const char* key;
    std::int32_t value;
};

template <class Record>
struct DesignerRow {
    const char* name;  ///< What the designer's label and key patterns call the control.
    ControlValue min, max, step, defaultValue;
    std::uint32_t flags;
    DesignerField<Record> field;
    std::span<const DesignerItem> items = {};

    [[nodiscard]] ControlDescriptor Described(const ORVUtilString& label, const ORVUtilString& key,
                                              std::uint32_t group) const {
        ControlDescriptor control{label, key, group, min, max, step, defaultValue, flags};
        for (const DesignerItem& item : items) control.items.push_back({item.label, item.key, item.value});
        return control;
    }
};

}  // namespace orv
