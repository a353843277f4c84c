#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "debugger_output.h"

namespace orv::test {

/// Collects the debugger output for as long as it lives. Wide lines are narrowed.
class CapturedLog final : DebuggerListener {
public:
    CapturedLog() { m_previous = setDebuggerListener(this); }
    ~CapturedLog() { setDebuggerListener(m_previous); }

    [[nodiscard]] std::vector<std::string> lines() const {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

    /// The number of lines that hold the text.
    [[nodiscard]] int count(std::string_view text) const {
        const auto holdsText = [&](const std::string& line) { return line.find(text) != std::string::npos; };
        return static_cast<int>(std::ranges::count_if(lines(), holdsText));
    }

private:
    void onText(const char* text) override { add(std::string_view(text)); }
    void onText(const wchar_t* text) override { add(std::wstring_view(text)); }

    void add(auto text) {
        const std::lock_guard lock(m_mutex);
        m_lines.emplace_back(text.begin(), text.end());
    }

    DebuggerListener* m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace orv::test
