// The typed value in which controls, their attributes and process information travel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv {

enum class ValueType : std::uint32_t { kInteger = 0, kFloat = 1, kString = 2 };

class ControlValue {
public:
    static constexpr std::size_t kMaxTextLength = 255;

    /// The integer 0.
    ControlValue() = default;

    // Implicit, so that a table can simply write 1, 0.5f or "text".
    constexpr ControlValue(std::int32_t value) : m_integer(value) {}
    constexpr ControlValue(float value) : m_type(ValueType::kFloat), m_float(value) {}
    ControlValue(const char* text) : ControlValue(std::string_view(text)) {}

    /// Longer texts are cut at `kMaxTextLength`.
    explicit ControlValue(std::string_view text);

    [[nodiscard]] ValueType Type() const { return m_type; }

    /// A float is truncated toward zero; a text reads as 0.
    [[nodiscard]] std::int32_t AsInt() const;
    /// An integer is converted; a text reads as 0.
    [[nodiscard]] float AsFloat() const;
    /// A number reads as the empty text.
    [[nodiscard]] const char* AsText() const { return m_type == ValueType::kString ? m_text : ""; }

private:
    ValueType m_type = ValueType::kInteger;
    union {
        std::int32_t m_integer = 0;
        float m_float;
        char m_text[kMaxTextLength + 1];
    };
};

/// Toward zero, stopping at the ends of the integer range. NaN gives 0.
std::int32_t TruncateToInt(float value);

/// The conversions of a control in decibels, in the precisions that fix its sound.
float DecibelsToGain(float decibels);
float GainToDecibels(float gain);

}  // namespace orv
