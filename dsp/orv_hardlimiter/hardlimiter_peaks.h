// The peaks of the limiter's look-ahead, kept so that the first one over the threshold is found fast.
//
// A candidate is a frame that no later one has topped, so the candidates fall from front to back. A
// frame that tops some of them takes their place. The first of those stays behind as a slot, and the
// slots between two candidates therefore trace the rising flank of the later one.
//
// Sorting a frame in costs more than all else the limiter does to it, and most of the time nobody
// asks. So frames wait until a search needs them. The candidates and slots of a look-ahead depend on
// it and on the look-ahead before it only; whatever has waited longer than that is skipped.
//
// Frames and positions count from the start of the current block.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "orv_hardlimiter/hardlimiter.h"

namespace orv {

/// The first index from `low` at which `holds` is true, given that it is at `high`.
template <class Test>
int bisect(int low, int high, Test holds) {
    while (low < high) {
        const int middle = (low + high) / 2;
        if (holds(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

class PeakWindow {
public:
    /// The level of each frame of the block and the look-ahead behind it. The owner fills it in
    /// before `beginBlock`.
    float* envelope() { return m_envelope.data() + kLimiterMaxLookAhead; }

    void beginBlock(int lookAhead);
    void endBlock(int frames);

    /// To be called when sound goes by between two blocks.
    void interrupt();

    /// The position of the first frame that `goesOver`, in the look-ahead that starts at `frame`. The
    /// candidates are tried in growing strides. A find is marked, and the next search starts there.
    template <class Test>
    std::optional<int> findFirst(int frame, Test goesOver) {
        catchUp(frame);
        const bool marked = m_mark && frame < m_mark->expiry;
        int candidate = marked ? m_mark->candidate : m_front;
        int firstSlot = marked ? m_mark->slot : m_oldestSlot;
        clearMark();
        while (!goesOver(m_candidates[candidate].position)) {
            if (candidate == m_back) return std::nullopt;
            candidate = std::min(m_front + std::max(3 * (candidate - m_front), 1), m_back);
            firstSlot = m_candidates[candidate - 1].slot + 1;
        }
        const int slot =
            bisect(firstSlot, m_candidates[candidate].slot, [&](int k) { return goesOver(m_slots[k]); });
        m_mark = Mark{candidate, slot, m_slots[slot] + 1};
        return m_slots[slot];
    }

    void clearMark() { m_mark.reset(); }

private:
    struct Candidate {
        float level;
        std::int16_t position, slot;
    };

    struct Mark {
        int candidate, slot;
        int expiry;  ///< The first frame that it no longer holds for.
    };

    /// One look-ahead sorted in, two waiting from earlier blocks, and the longest block.
    static constexpr int kCapacity = 3 * kLimiterMaxLookAhead + kLimiterMaxFrames;

    [[nodiscard]] int newestPosition() const { return m_candidates[m_back].position; }
    [[nodiscard]] int firstNotAbove(float level) const;
    void restartAt(int position);
    void skipAhead(int frame);
    void catchUp(int frame);
    void push(int position);
    void shiftBack(int frames);

    std::array<float, kLimiterMaxLookAhead + kLimiterMaxFrames + kLimiterMaxLookAhead> m_envelope{};
    std::array<Candidate, kCapacity> m_candidates{};
    std::array<std::int16_t, kCapacity> m_slots{};  ///< Positions, rising.
    int m_front = 0, m_back = 0;
    int m_oldestSlot = 0;
    int m_lookAhead = 0;  ///< 0 before the first block.
    std::optional<Mark> m_mark;

    /// False after an interruption, which leaves the candidates pointing at other sound than they
    /// were chosen from, and until their levels are seen to fall again.
    bool m_ordered = true;
};

}  // namespace orv
