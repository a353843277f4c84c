#include "orv_hardlimiter/hardlimiter_peaks.h"

#include "orv_common/kernels.h"

namespace orv {

void PeakWindow::beginBlock(int lookAhead) {
    if (lookAhead != m_lookAhead) {
        m_lookAhead = lookAhead;
        restartAt(lookAhead - 2);
    }
    if (m_ordered) return;
    for (int k = m_front; k <= m_back; ++k) m_candidates[k].level = envelope()[m_candidates[k].position];
}

void PeakWindow::endBlock(int frames) {
    if (m_ordered) {
        skipAhead(frames - 1);
    } else {
        catchUp(frames - 1);
        m_ordered = std::is_sorted(&m_candidates[m_front], &m_candidates[m_back] + 1,
                                   [](Candidate a, Candidate b) { return a.level > b.level; });
    }
    shiftBack(frames);
}

void PeakWindow::interrupt() {
    if (m_lookAhead == 0) return;
    catchUp(-1);
    m_ordered = false;
}

void PeakWindow::restartAt(int position) {
    m_slots[0] = static_cast<std::int16_t>(position);
    m_candidates[0] = {envelope()[position], m_slots[0], 0};
    m_front = m_back = m_oldestSlot = 0;
    m_ordered = true;
    // The mark goes with the rest: after a shortened look-ahead it could send the next search to a frame
    // that the window no longer holds.
    clearMark();
}

void PeakWindow::skipAhead(int frame) {
    const int oldestThatCounts = frame - m_lookAhead + 1;
    if (m_ordered && newestPosition() < oldestThatCounts) restartAt(oldestThatCounts);
}

void PeakWindow::catchUp(int frame) {
    skipAhead(frame);
    for (int position = newestPosition() + 1; position < frame + m_lookAhead; ++position) push(position);
    while (m_slots[m_oldestSlot] < frame) ++m_oldestSlot;
}

int PeakWindow::firstNotAbove(float level) const {
    const auto notAbove = [&](int k) { return m_candidates[k].level <= level; };
    if (!m_ordered) return bisect(m_front, m_back, notAbove);

    // Each step back drops a candidate for good, so the steps average less than one per frame.
    int k = m_back;
    while (k > m_front && notAbove(k - 1)) --k;
    return k;
}

/// A mark on a candidate that is dropped without leaving a slot moves to the new one.
inline void PeakWindow::push(int position) {
    const int frame = position - m_lookAhead + 1;
    if (m_candidates[m_front].position < frame) ++m_front;

    const float level = envelope()[position];
    const bool rises = m_candidates[m_back].level < level;
    const int before = rises ? firstNotAbove(level) : m_back;
    const auto slot = static_cast<std::int16_t>(m_candidates[before].slot + 1);
    m_back = rises ? before : before + 1;
    m_slots[slot] = static_cast<std::int16_t>(position);
    m_candidates[m_back] = {level, m_slots[slot], slot};
    if (m_mark && frame < m_mark->expiry && m_mark->candidate > m_back) m_mark = Mark{m_back, slot, position};
}

/// Makes everything count from the start of the next block, and frees the room of what has expired.
void PeakWindow::shiftBack(int frames) {
    while (m_slots[m_oldestSlot] <= newestPosition() - m_lookAhead) ++m_oldestSlot;
    const auto less = [](std::int16_t value, int amount) {
        return static_cast<std::int16_t>(value - amount);
    };
    for (int k = m_oldestSlot; k <= m_candidates[m_back].slot; ++k) {
        m_slots[k - m_oldestSlot] = less(m_slots[k], frames);
    }
    for (int k = m_front; k <= m_back; ++k) {
        const auto [level, position, slot] = m_candidates[k];
        m_candidates[k - m_front] = {level, less(position, frames), less(slot, m_oldestSlot)};
    }
    if (m_mark) {
        m_mark = Mark{m_mark->candidate - m_front, m_mark->slot - m_oldestSlot, m_mark->expiry - frames};
    }
    m_back -= m_front;
    m_front = m_oldestSlot = 0;
    orv_common_copy(envelope() + frames - m_lookAhead, envelope() - m_lookAhead, 2 * m_lookAhead);
}

}  // namespace orv
