#include <gtest/gtest.h>

#include <cstring>

#include "convolution/ring.h"
#include "headphone/engine_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

/// Exactly the bytes asked for, so that the sanitizer sees any overrun.
template <class T>
struct Block {
    explicit Block(std::size_t size) : bytes(size, std::byte{0xff}) {}
    T* get() { return reinterpret_cast<T*>(bytes.data()); }

    std::vector<std::byte> bytes;
};

struct Transform {
    explicit Transform(std::uint32_t size) : state(vyn_fft_stateSize(size)), work(vyn_fft_workSize(size)) {
        EXPECT_EQ(vyn_fft_init(state.get(), size), VYN_OK);
    }

    Signal forward(const Signal& samples) {
        Signal spectrum(spectrumFloats(state.get()->size), 7.0f);
        EXPECT_EQ(vyn_fft_realForward(state.get(), samples.data(), spectrum.data(), work.get()), VYN_OK);
        return spectrum;
    }

    Signal inverse(const Signal& spectrum, Signal& overlap) {
        Signal samples(overlap.size());
        EXPECT_EQ(
            vyn_fft_realInverse(state.get(), spectrum.data(), samples.data(), overlap.data(), work.get()),
            VYN_OK);
        return samples;
    }

    Block<VynFft> state;
    Block<float> work;
};

TEST(VynFft, GivesTheBinsOfTheZeroPaddedSignalAndTakesThemBack) {
    for (int size = 16; size <= 2048; size *= 2) {
        const Signal samples = noise(size / 2);
        Signal expected(spectrumFloats(size));
        for (int k = 0; k <= size / 2; ++k) {
            const auto bin = responseAt(samples, k, size);
            expected[k] = static_cast<float>(bin.real());
            expected[spectrumBins(size) + k] = static_cast<float>(bin.imag());
        }
        Transform transform(size);
        const Signal spectrum = transform.forward(samples);
        EXPECT_GT(agreementDb(spectrum, expected), 130.0) << size;

        Signal overlap = scaled(samples, static_cast<float>(size));
        EXPECT_GT(agreementDb(transform.inverse(spectrum, overlap), scaled(samples, 2.0f)), 130.0) << size;
        EXPECT_LT(peak(overlap) / size, 1e-6) << size;
    }
}

TEST(VynFft, EveryVectorWidthGivesTheSameBits) {
    const auto convolveWith = [](const VynSpectralKernels& kernels, int size) {
        Transform transform(size);
        transform.state.get()->kernels = &kernels;
        const Signal a = transform.forward(noise(size / 2, 1.0f, 1)),
                     b = transform.forward(noise(size / 2, 1.0f, 2));
        Signal product = a, overlap = noise(size / 2, 1.0f, 3);
        const std::vector<VynProduct> products(5, {b.data(), product.data()});  // A batch, and one more.
        kernels.multiplyAccumulate(a.data(), products.data(), products.size(), spectrumBins(size));
        const Signal samples = transform.inverse(product, overlap);
        return joined(joined(product, samples), overlap);
    };
    for (int size = 64; size <= 2048; size *= 2) {
        const Signal plain = convolveWith(kScalarSpectralKernels, size);
        for (const VynSpectralKernels* kernels : {&kFourLaneSpectralKernels, &fastestSpectralKernels()}) {
            const Signal wide = convolveWith(*kernels, size);
            EXPECT_EQ(std::memcmp(wide.data(), plain.data(), plain.size() * sizeof(float)), 0) << size;
        }
    }
}

TEST(VynFft, RefusesSizesThatItCannotTransform) {
    EXPECT_EQ(vyn_fft_init(Block<VynFft>(vyn_fft_stateSize(4)).get(), 4), VYN_ERR_UNSUPPORTED_SIZE);
    for (const std::uint32_t size : {8, 48}) {
        Transform transform(size);
        EXPECT_EQ(vyn_fft_realForward(transform.state.get(), nullptr, nullptr, nullptr),
                  VYN_ERR_UNSUPPORTED_SIZE);
        EXPECT_EQ(vyn_fft_realInverse(transform.state.get(), nullptr, nullptr, nullptr, nullptr),
                  VYN_ERR_UNSUPPORTED_SIZE);
    }
}

struct Convolver {
    static constexpr int kTaps = 200, kBlock = 64;

    explicit Convolver(VynFilterStorage storage)
        : filter(vyn_conv_filterSize(kTaps, kBlock, storage)), work(vyn_conv_scratchSize(kBlock, storage)) {
        EXPECT_EQ(vyn_conv_createFilter(filter.get(), kTaps, kBlock, storage), VYN_OK);
        EXPECT_EQ(vyn_conv_initFdl(ring.get(), kTaps, kBlock), VYN_OK);
    }

    VynStatus feed(const float* block) {
        const Signal spectrum = transform.forward({block, block + kBlock});
        return vyn_conv_spectralMac(ring.get(), spectrum.data(), filter.get(), fft, work.get());
    }

    Signal run(Signal samples) {
        Signal overlap(kBlock);
        for (std::size_t start = 0; start < samples.size(); start += kBlock) {
            EXPECT_EQ(feed(&samples[start]), VYN_OK);
            EXPECT_EQ(vyn_conv_outputBlock(ring.get(), &samples[start], overlap.data(), fft, work.get()),
                      VYN_OK);
        }
        return samples;
    }

    Block<VynConvFilter> filter;
    Block<float> work;
    Block<VynConvRing> ring{vyn_conv_fdlSize(kTaps, kBlock)};
    Transform transform{2 * kBlock};
    const VynFft* fft = transform.state.get();

    const FixedFilter response = fadingNoise(kTaps, 1);
    const Signal floatTaps = convolved(impulse(kTaps), response);
    const Signal input = noise(10 * kBlock);
};

TEST(VynConvolution, EveryStorageConvolvesWithoutDelay) {
    using enum VynFilterStorage;
    for (const VynFilterStorage storage : {kInt16Taps, kFloatTaps, kSpectra}) {
        Convolver c(storage);
        const void* taps = c.floatTaps.data();
        if (storage == kInt16Taps) taps = c.response.taps.data();
        ASSERT_EQ(vyn_conv_loadFilter(c.filter.get(), taps, c.response.exponent, c.fft, c.work.get()),
                  VYN_OK);
        EXPECT_GT(agreementDb(c.run(c.input), convolved(c.input, c.response)), 120.0)
            << static_cast<int>(storage);
    }
}

TEST(VynConvolution, APendingFilterAddsNothingUntilItsLastPartitionIsTransformed) {
    Convolver c(VynFilterStorage::kSpectra);
    vyn_conv_loadFilter(c.filter.get(), c.floatTaps.data(), 0, nullptr, nullptr);
    vyn_conv_transformPending(c.filter.get(), 3, c.fft, c.work.get());
    EXPECT_EQ(c.feed(c.input.data()), VYN_ERR_UNSUPPORTED_SIZE);

    vyn_conv_transformPending(c.filter.get(), 3, c.fft, c.work.get());
    EXPECT_GT(agreementDb(c.run(c.input), convolved(c.input, c.response)), 120.0);
}

}  // namespace
}  // namespace orv::test
