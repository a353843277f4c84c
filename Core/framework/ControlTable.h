// A control table whose rows say both what a control is and where its value goes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "framework/ControlDescriptor.h"

namespace orv {

/// Where a control's value lives. A control without a field can be neither set nor read.
using ControlField = std::variant<std::monostate, std::int32_t*, float*>;

/// What a value becomes on its way into its field.
enum class Conversion {
    kAsIs,
    kSwitch,    ///< 0 or 1.
    kDecibels,  ///< A linear gain.
    kLimited,   ///< Held within the control's range.
};

struct ControlRow {
    /// Runs once the new value is in its field, and may refuse it.
    using Action = std::function<UtilityStatus(bool* changed)>;

    ControlDescriptor descriptor;
    ControlField field;
    Conversion conversion = Conversion::kAsIs;
    Action action = {};
    std::function<bool()> isWithoutEffect = {};

    UtilityStatus Set(const ControlValue& value, bool* changed) const;
    /// The value has the control's type, whatever that of the field.
    UtilityStatus Get(ControlValue* out) const;

    // These refine a row as it is added.

    ControlRow& Converted(Conversion how);
    ControlRow& Stepped(float step);
    ControlRow& Flagged(std::uint32_t flags);
    ControlRow& Then(std::function<void()> effect);
    ControlRow& Through(Action fullAction);
    ControlRow& WithoutEffectWhile(std::function<bool()> condition);
};

/// Each kind of row takes its key without the technology's prefix, its label, its field, its default
/// and, where it has one, its range.
class ControlTable {
public:
    using Text = const std::string&;

    explicit ControlTable(std::string keyPrefix) : m_keyPrefix(std::move(keyPrefix)) {}

    /// The group of the rows that follow.
    ControlTable& In(std::uint32_t group) {
        m_group = group;
        return *this;
    }

    ControlRow& Toggle(Text key, Text label, std::int32_t* field, std::int32_t on);
    ControlRow& Integer(Text key, Text label, std::int32_t* field, std::int32_t initial, std::int32_t min,
                        std::int32_t max);
    /// A float in hundredths.
    ControlRow& Level(Text key, Text label, ControlField field, float initial, float min = 0.0f,
                      float max = 1.0f);
    /// Tenths of a decibel for the host, a linear gain in the field.
    ControlRow& Decibels(Text key, Text label, float* field, float initialDb, float minDb, float maxDb);
    ControlRow& Choice(Text key, Text label, ControlField field, std::int32_t initial,
                       std::vector<EnumItem> items);

    /// The same items with the technology's prefix on their keys.
    [[nodiscard]] std::vector<EnumItem> Prefixed(std::vector<EnumItem> items) const;

    [[nodiscard]] const std::deque<ControlRow>& Rows() const { return m_rows; }

    /// False for an index outside the table.
    [[nodiscard]] bool IsWithoutEffect(std::int32_t index) const;

private:
    template <class Number>
    ControlRow& Add(Text key, Text label, ControlField field, Number initial, Number min, Number max,
                    Number step);

    std::string m_keyPrefix;
    std::uint32_t m_group = 0;
    std::deque<ControlRow> m_rows;
};

}  // namespace orv
