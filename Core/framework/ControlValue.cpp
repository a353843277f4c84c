#include "framework/ControlValue.h"

#include <algorithm>
#include <cmath>

namespace orv {

ControlValue::ControlValue(std::string_view text) : m_type(ValueType::kString), m_text{} {
    text.copy(m_text, kMaxTextLength);
}

std::int32_t ControlValue::AsInt() const {
    if (m_type == ValueType::kFloat) return TruncateToInt(m_float);
    return m_type == ValueType::kInteger ? m_integer : 0;
}

float ControlValue::AsFloat() const {
    return m_type == ValueType::kFloat ? m_float : static_cast<float>(AsInt());
}

std::int32_t TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    return static_cast<std::int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

float DecibelsToGain(float decibels) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(decibels / 20.0f)));
}

float GainToDecibels(float gain) { return 20.0f * static_cast<float>(std::log10(static_cast<double>(gain))); }

}  // namespace orv
