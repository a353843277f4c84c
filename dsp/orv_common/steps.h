// For setters and inits that do several things in order and report the first that fails.
#pragma once

#include <functional>
#include <type_traits>

#include "orv_common/types.h"

namespace orv {

/// A sequence of calls and stores that ends at the first refusal, and converts to that status.
class Steps {
public:
    /// A function without a result cannot refuse.
    template <class Function, class... Arguments>
    Steps& call(Function&& function, Arguments&&... arguments) {
        if (m_status != kDspOk) return *this;
        if constexpr (std::is_void_v<std::invoke_result_t<Function, Arguments...>>) {
            std::invoke(function, arguments...);
        } else {
            m_status = std::invoke(function, arguments...);
        }
        return *this;
    }

    Steps& require(bool holds, DspStatus refusal = kDspOutOfRange) {
        if (m_status == kDspOk && !holds) m_status = refusal;
        return *this;
    }

    template <class T>
    Steps& store(T& field, std::type_identity_t<T> value) {
        if (m_status == kDspOk) field = value;
        return *this;
    }

    template <class T>
    Steps& storeWithin(T& field, T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
        return require(inRange(value, low, high)).store(field, value);
    }

    Steps& storeLevel(float& field, float level) { return storeWithin(field, level, 0.0f, 1.0f); }

    operator DspStatus() const { return m_status; }

private:
    DspStatus m_status = kDspOk;
};

}  // namespace orv
