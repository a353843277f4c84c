// Scrambling keeps a speaker's tuning from being read straight out of a file or a memory dump.
// The words of a block are taken as integers, and a pseudo-random half of them are negated.

#include <cstring>

#include "orv_aeq/aeq.h"

namespace orv {
namespace {

/// An 8-bit shift register of the longest period, 255. Every block starts it afresh.
class SignSequence {
public:
    bool nextIsNegative() {
        const bool negative = (m_register & 1) != 0;
        m_register = (m_register >> 1) ^ (negative ? kTaps : 0);
        return negative;
    }

private:
    static constexpr unsigned kSeed = 0x5b;
    static constexpr unsigned kTaps = 0xb8;

    unsigned m_register = kSeed;
};

/// A scrambled word may spell a signalling NaN, so it never passes through a float register.
void copyWord(const float* source, float* destination, bool negated) {
    std::uint32_t word = 0;
    std::memcpy(&word, source, sizeof word);
    if (negated) word = -word;
    std::memcpy(destination, &word, sizeof word);
}

/// The first coefficient always keeps its value, and the gain behind the last is always negated.
void unscramble(const float* coefs, int count, float* destination) {
    SignSequence signs;
    for (int k = 0; k < count; ++k) copyWord(coefs + k, destination + k, k > 0 && signs.nextIsNegative());
    copyWord(coefs + count, destination + count, true);
}

}  // namespace

void orv_aeq_unscrambleIirCoefs(const float* coefs, int order, float* destination) {
    if (order > 0) unscramble(coefs, kBiquadFloats * sectionsForOrder(order), destination);
}

void orv_aeq_unscrambleFirCoefs(const float* coefs, int order, float* destination) {
    if (order > 0) unscramble(coefs, order + 1, destination);
}

}  // namespace orv
