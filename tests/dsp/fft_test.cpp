/*
 * Compares the real transform with a direct one computed bin by bin, at each doubling between the
 * shortest and longest length, and checks that the inverse restores the input. It also settles
 * which lengths and lookup keys are refused.
 */
#include "orv_fft/fft.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/measure.h"
#include "support/signals.h"

namespace orv::test {
namespace {

// For real input, bins 0 and n / 2 have no imaginary part, so n floats hold everything. The real
// part of bin m goes to m and its negated imaginary part to n - m: with n = 8, bin 1 fills 1 and
// 7. The division by n belongs to the forward transform.
Signal packedDft(const Signal& signal) {
    const auto n = static_cast<int>(signal.size());
    Signal packed(n);
    for (int m = 0; m <= n / 2; ++m) {
        const std::complex<double> bin = responseAt(signal, m, n) / static_cast<double>(n);
        packed[m] = static_cast<float>(bin.real());
        if (m > 0 && m < n / 2) packed[n - m] = static_cast<float>(-bin.imag());
    }
    return packed;
}

TEST(Fft, EveryLengthMatchesTheDirectTransformAndInvertsIt) {
    for (std::uint32_t n = kFftMinLength; n <= kFftMaxLength; n *= 2) {
        // The extra byte lets the block start off its alignment, so the plan has to align itself
        // within it.
        std::vector<std::byte> block(fftPlanBlockBytes(n) + 1);
        const FftPlan* plan = orv_fft_createPlan(block.data() + 1, n);
        ASSERT_NE(plan, nullptr);

        const Signal input = noise(static_cast<int>(n));
        Signal buffer(n);
        orv_fft_forward(plan, input.data(), buffer.data());
        EXPECT_GT(agreementDb(buffer, packedDft(input)), 130.0) << n;
        orv_fft_inverse(plan, buffer.data(), buffer.data());
        EXPECT_LT(largestDifference(buffer, input), 1e-6) << n;
    }
}

TEST(Fft, RefusesLengthsItCannotTransform) {
    std::vector<std::byte> block(fftPlanBlockBytes(8192));
    // The last length would pass for 128 if it were cut to 16 bits.
    for (const std::uint32_t n : {0u, 16u, 100u, 8192u, 65536u + 128u}) {
        EXPECT_EQ(orv_fft_createPlan(block.data(), n), nullptr) << n;
    }
    EXPECT_EQ(orv_fft_createPlan(nullptr, 128), nullptr);
}

TEST(Fft, The128PointPlanIsRegisteredAtLoadAndOnlyOnce) {
    FftPlan* found = nullptr;
    const auto find = [&](FftPlanKey key, void* workspace) {
        return orv_fft_findPlan(&found, workspace, &key);
    };
    std::vector<std::byte> workspace(sizeof(FftPlan) + kDspAlignment);
    ASSERT_EQ(find({128, kFftKindReal}, workspace.data()), kDspOk);
    EXPECT_EQ(found->n, 128u);

    std::vector<std::byte> block(fftPlanBlockBytes(128));
    EXPECT_EQ(orv_fft_registerPlan128(block.data()), kDspOk);
    // The block is still all zeros: registering again reports success but leaves the new block
    // unused.
    EXPECT_EQ(block, std::vector<std::byte>(block.size()));

    EXPECT_EQ(find({128, 0}, workspace.data()), kDspNoFftPlan);
    EXPECT_EQ(find({256, kFftKindReal}, workspace.data()), kDspNoFftPlan);
    EXPECT_EQ(find({128, kFftKindReal}, nullptr), kDspNoMemory);
    EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace orv::test
