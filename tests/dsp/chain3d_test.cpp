#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "orv_ks3d/ks3d_controls.h"
#include "orv_lmosnd3d/lmosnd3d_controls.h"
#include "support/dsp_rig.h"
#include "support/measure.h"

namespace orv::test {
namespace {

constexpr int kRate = 48000;
constexpr int kBlock = 256;
constexpr int kLatency = 190;

using Lumo = LmoSnd3DTraits;
using Kiva = KS3DTraits;

/// A chain at 48 kHz with the built-in filters.
template <class Product>
struct Rig {
    Rig() {
        EXPECT_EQ(Product::create(&chain, TestHeap::allocate, &heap, nullptr), kDspOk);
        EXPECT_EQ(Product::inits.back()(chain, nullptr), kDspOk);
    }

    [[nodiscard]] typename Product::Controls controls() const {
        typename Product::Controls record;
        Product::getControls(chain, &record);
        return record;
    }

    DspStatus change(auto edit) {
        auto record = controls();
        edit(record);
        return Product::setControls(chain, &record);
    }

    DspStatus run(const StereoIo& io, int frames) {
        return Product::process(chain, &io, &io, frames, scratch.data());
    }

    StereoSignal play(const StereoSignal& signal) {
        return inBlocks(signal, kBlock,
                        [&](const StereoIo& io, int frames) { EXPECT_EQ(run(io, frames), kDspOk); });
    }

    /// Of a quiet tone, once the limiter's boost has settled.
    double gainDb(double frequencyHz = 1000, int rate = kRate) {
        const StereoSignal out = play(centred(sine(500 * kBlock, frequencyHz, rate, 0.01)));
        return toDb(amplitudeAt(secondHalf(out.left), frequencyHz, rate) / 0.01);
    }

    TestHeap heap;
    typename Product::Chain* chain = nullptr;
    std::vector<std::byte> scratch = std::vector<std::byte>(chain3dScratchBytes(kBlock));
};

template <class Product>
class Chain3d : public testing::Test, public Rig<Product> {};

using Products = testing::Types<Lumo, Kiva>;
TYPED_TEST_SUITE(Chain3d, Products);

template <class Controls>
auto wordsOf(const Controls& record) {
    return std::bit_cast<std::array<std::int32_t, sizeof record / sizeof(std::int32_t)>>(record);
}

TYPED_TEST(Chain3d, StartsAtItsDefaultsAndReapplyingThemChangesNothing) {
    EXPECT_EQ(wordsOf(this->controls()), wordsOf(typename TypeParam::Controls{}));
    Rig<TypeParam> untouched;
    EXPECT_EQ(this->change([](auto&) {}), kDspOk);
    EXPECT_EQ(this->play(music(8 * kBlock)), untouched.play(music(8 * kBlock)));
}

TYPED_TEST(Chain3d, CreationFailsCleanlyWhicheverBlockIsMissing) {
    for (int blocks = 0; blocks < this->heap.blockCount(); ++blocks) {
        TestHeap scarce(blocks);
        auto* created = this->chain;
        EXPECT_EQ(TypeParam::create(&created, TestHeap::allocate, &scarce, nullptr), kDspNoMemory);
        EXPECT_EQ(created, nullptr);
    }
    const ChainCreateConfig noHighPass{0, 8, 0};
    EXPECT_EQ(TypeParam::create(&this->chain, TestHeap::allocate, &this->heap, &noHighPass), kDspOutOfRange);
}

TYPED_TEST(Chain3d, InitInstallsTheBuiltInHighPassAndRefusesFiltersThatDoNotFit) {
    this->change([](auto& c) { c.main.mainTech = kMainTechNone; });
    constexpr int kRates[]{32000, 44100, 48000};
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(TypeParam::inits[k](this->chain, nullptr), kDspOk);
        this->change([](auto& c) { c.limiter.enable = 0; });
        EXPECT_NEAR(this->gainDb(60, kRates[k]) - this->gainDb(1000, kRates[k]), -3.0, 0.2) << kRates[k];
    }

    for (const int order : {0, 8}) {
        typename TypeParam::RateConfig config;
        config.hpfValid = 1;
        config.hpfOrder = order;
        EXPECT_EQ(TypeParam::inits[0](this->chain, &config), kDspOutOfRange);
    }
    typename TypeParam::RateConfig config;
    config.aeqValid = 1;
    config.aeqLeft.iirOrder = 10;
    EXPECT_EQ(TypeParam::inits[0](this->chain, &config), kDspOutOfRange);
}

TYPED_TEST(Chain3d, OutputGainGivesBackWhatTheInputGainsTook) {
    this->change([](auto& c) { c.main.mainTech = kMainTechNone; });
    EXPECT_NEAR(this->gainDb(), 0.0, 0.05);
    this->change([](auto& c) { c.tone.enable = 1, c.gains.aeq = 0.25f; });
    EXPECT_NEAR(this->gainDb(), 0.0, 0.05);
    this->change([](auto& c) { c.gains.outputLevel = 0.5f; });
    EXPECT_NEAR(this->gainDb(), -6.02, 0.05);

    // Through the master volume, whether it has room for the gain or hands it on to the limiter.
    for (const auto& [step, taperDb] : {std::pair{20, -38.0}, {80, -6.0}}) {
        this->change([step = step](auto& c) { c.mvol.enable = 1, c.mvol.volumeStep = step; });
        EXPECT_NEAR(this->gainDb(), taperDb - 6.02, 0.05);
    }
}

TYPED_TEST(Chain3d, DisabledItKeepsItsLatencyAndSurvivesAFailedBlock) {
    this->change([](auto& c) { c.main.enable = 0, c.main.bypassGain = 0.5f, c.lvlhd.enable = 1; });
    const auto before = wordsOf(this->controls());
    StereoSignal signal = music(4 * kBlock);
    EXPECT_EQ(this->play(signal).left, delayed(scaled(signal.left, 0.5f), kLatency));

    for (const int frames : {20, 44}) EXPECT_EQ(this->run(ioOf(signal), frames), kDspOutOfRange);
    EXPECT_EQ(wordsOf(this->controls()), before);
    EXPECT_EQ(this->chain->limiter->bypassGain, 1.0f);
}

TYPED_TEST(Chain3d, DisabledItHandsOverAndRestoresOnlyALevelAsBypassGain) {
    struct Case {
        float chainGain, limiterGain;
        float heardGain, limiterGainAfter;
    };
    // Both are written directly, as the record would refuse a gain that is no level.
    constexpr Case kCases[]{
        {0.5f, 1.0f, 0.5f, 1.0f}, {1.5f, 1.0f, 1.0f, 1.0f}, {-0.5f, 0.25f, 0.25f, 0.25f},
        {NAN, 1.0f, 1.0f, 1.0f},  {0.5f, 1.5f, 0.5f, 0.5f}, {1.5f, 1.5f, 1.5f, 1.5f},
    };
    for (const auto& [chainGain, limiterGain, heardGain, limiterGainAfter] : kCases) {
        SCOPED_TRACE(testing::Message() << chainGain << ", " << limiterGain);
        Rig<TypeParam> rig;
        rig.change([](auto& c) { c.main.enable = 0; });
        rig.chain->bypassGain = chainGain;
        rig.chain->limiter->bypassGain = limiterGain;
        const StereoSignal signal = music(4 * kBlock);
        EXPECT_EQ(rig.play(signal).right, delayed(scaled(signal.right, heardGain), kLatency));
        EXPECT_EQ(rig.chain->limiter->bypassGain, limiterGainAfter);
    }
}

TYPED_TEST(Chain3d, AMainTechnologysGainThatIsNoLevelIsNotHandedToItsStage) {
    for (int tech = kMainTechZap; tech < kMainTechCount; ++tech) {
        for (const float gain : {1.5f, -0.25f, NAN, 0.5f}) {
            SCOPED_TRACE(testing::Message() << tech << " " << gain);
            Rig<TypeParam> rig;
            auto& tested = *rig.chain;
            float& stageGain = tech == kMainTechNvhp  ? tested.nvhp->inputGain
                               : tech == kMainTechZap ? tested.zapInputGain()
                                                      : tested.nv3d->inputGain;
            const float before = stageGain;
            // Written directly: the record refuses such a gain.
            tested.mainTechInputGain[tech] = gain;
            EXPECT_EQ(TypeParam::setMainTech(rig.chain, tech), kDspOk);
            EXPECT_EQ(stageGain, isUnitLevel(gain) ? gain : before);
        }
    }
}

/// Where the group that each product's input-gain setter takes begins in its record, and where the
/// record holds the gain of `kMainTechNone`.
template <class Product>
struct InputGainWords;

template <>
struct InputGainWords<Lumo> {
    static constexpr std::size_t kGroup = 72, kTechZero = 71;
    static constexpr auto& set = orv_lmosnd3d_setInputGains;
};

template <>
struct InputGainWords<Kiva> {
    static constexpr std::size_t kGroup = 55, kTechZero = 55;
    static constexpr auto& set = orv_ks3d_setInputGains;
};

TYPED_TEST(Chain3d, TheInputGainSetterTakesItsGroupWhereTheRecordHoldsIt) {
    using Words = InputGainWords<TypeParam>;
    using Gains = decltype(TypeParam::Controls::gains);
    const auto record = wordsOf(this->controls());

    // Each technology's gain tells which it is, and the word past the record's end is none of them.
    std::array<std::int32_t, record.size() + 1> words{};
    std::ranges::copy(record, words.begin());
    const auto gainOf = [](int tech) { return 0.125f * static_cast<float>(tech); };
    for (int tech = kMainTechNone; tech < kMainTechCount; ++tech) {
        words[Words::kTechZero + tech] = std::bit_cast<std::int32_t>(gainOf(tech));
    }
    words.back() = std::bit_cast<std::int32_t>(4.0f);
    std::array<std::int32_t, sizeof(Gains) / sizeof(std::int32_t)> groupWords{};
    std::copy_n(&words[Words::kGroup], groupWords.size(), groupWords.begin());
    const auto gains = std::bit_cast<Gains>(groupWords);

    ASSERT_EQ(Words::set(this->chain, &gains), kDspOk);
    for (int tech = kMainTechZap; tech < kMainTechCount; ++tech) {
        EXPECT_EQ(this->chain->mainTechInputGain[tech], gainOf(tech)) << tech;
    }
    EXPECT_EQ(this->chain->nv3d->inputGain, gainOf(kMainTechAmbiraHd));
    EXPECT_EQ(this->chain->outputLevel, 1.0f);
}

TYPED_TEST(Chain3d, ARefusedWordIsNotStoredAndEndsTheRecord) {
    using Controls = typename TypeParam::Controls;
    const std::function<void(Controls&)> edits[]{
        [](Controls& c) { c.main.headroomGain = 1.1f; },   [](Controls& c) { c.main.bypassGain = -0.1f; },
        [](Controls& c) { c.main.mainTech = -1; },         [](Controls& c) { c.main.mainTech = 6; },
        [](Controls& c) { c.lvlhd.targetLevel = 0.0f; },   [](Controls& c) { c.vcro.processLevel = 3.1f; },
        [](Controls& c) { c.lrhd.clarity = 2.0f; },        [](Controls& c) { c.lrhd.audioSize = 10; },
        [](Controls& c) { c.nv3d.space.hpfPreset = 10; },  [](Controls& c) { c.nvhp.decoderMode = 0; },
        [](Controls& c) { c.geq.bandGain[3] = 6.0f; },     [](Controls& c) { c.aeq.bypassGain = 2.0f; },
        [](Controls& c) { c.limiter.outputGain = 4.1f; },  [](Controls& c) { c.tone.trebleDb = 13; },
        [](Controls& c) { c.gains.geq = 2.0f; },           [](Controls& c) { c.gains.aeq = 2.0f; },
        [](Controls& c) { c.gains.bassReference = 9.0f; },
    };
    const auto before = wordsOf(this->controls());
    for (const auto& edit : edits) {
        SCOPED_TRACE(&edit - edits);
        EXPECT_NE(this->change([&](Controls& c) { edit(c), c.gains.outputLevel = 2.0f; }), kDspOk);
        EXPECT_EQ(wordsOf(this->controls()), before);
    }

    for (const int value : {-11, 101}) {
        EXPECT_EQ(this->change([&](Controls& c) { c.mvol.volumeStep = c.mvol.balance = value; }), kDspOk);
        EXPECT_EQ(wordsOf(this->controls()), before);
    }
}

/// The words that the chain carries in its record without holding them.
std::vector<const void*> carriedWords(const LmoSnd3DControls& c) {
    return {&c.ambiraHdEnable, &c.ambiraHdInputMode, &c.ambiraHdOutputGain, &c.surroundEnable,
            &c.surroundLevel,  &c.zaphdxHighBitRate, &c.zaphdxHeadphone,    &c.noneInputGain};
}

std::vector<const void*> carriedWords(const KS3DControls& /*c*/) { return {}; }

/// Other values for a word, nearby: a count or a switch moves by one or a few, a level halves or grows.
std::vector<std::int32_t> neighboursOf(std::int32_t word) {
    if (std::abs(word) < (1 << 20)) return {word - 1, word + 1, word + 3};
    const auto level = std::bit_cast<float>(word);
    return {std::bit_cast<std::int32_t>(level * 0.5f), std::bit_cast<std::int32_t>(level + 0.25f)};
}

TYPED_TEST(Chain3d, EveryWordReadsBackAsItWasApplied) {
    using Controls = typename TypeParam::Controls;
    const Controls defaults;
    const auto before = wordsOf(defaults);
    const std::vector<const void*> carried = carriedWords(defaults);
    for (std::size_t word = 0; word < before.size(); ++word) {
        SCOPED_TRACE(word);
        const bool isCarried =
            std::ranges::count(carried, &reinterpret_cast<const std::int32_t*>(&defaults)[word]);
        bool taken = false;
        for (const std::int32_t neighbour : neighboursOf(before[word])) {
            auto changed = before;
            changed[word] = neighbour;
            const auto record = std::bit_cast<Controls>(changed);
            Rig<TypeParam> rig;
            taken = TypeParam::setControls(rig.chain, &record) == kDspOk;
            EXPECT_EQ(wordsOf(rig.controls()), taken && !isCarried ? changed : before);
            if (taken) break;
        }
        EXPECT_TRUE(taken);
    }
}

/// The limiter is reduced to a gain of a quarter, and is handed three times full scale.
template <class Product>
double peakOfOverload() {
    Rig<Product> rig;
    rig.change([](auto& c) { c.main = {1, 1.0f, 1.0f, kMainTechNone}, c.limiter.enable = 0; });
    rig.chain->limiter->bypassGain = 0.25f;
    return peak(secondHalf(rig.play(centred(sine(20 * kBlock, 1000, kRate, 6.0))).left));
}

TEST(Chain3dProducts, LumoClampsBeforeTheLimiterAndKivaBehindIt) {
    EXPECT_NEAR(peakOfOverload<Lumo>(), 0.25, 1e-6);
    EXPECT_NEAR(peakOfOverload<Kiva>(), 0.75, 0.01);

    Rig<Kiva> kiva;
    kiva.change([](auto& c) { c.limiter.outputGain = 4.0f; });
    EXPECT_EQ(peak(kiva.play(music(20 * kBlock)).left), 1.0);
}

template <class Product>
std::string techsWithApex() {
    std::string techs;
    for (int tech = kMainTechZap; tech < kMainTechCount; ++tech) {
        Rig<Product> plain, lifted;
        plain.change([&](auto& c) { c.main.mainTech = tech, c.nv3d.space.apexLevel = 0.0f; });
        lifted.change([&](auto& c) { c.main.mainTech = tech, c.nv3d.space.apexLevel = 1.0f; });
        if (plain.play(music(4 * kBlock)) != lifted.play(music(4 * kBlock))) techs += std::to_string(tech);
    }
    return techs;
}

TEST(Chain3dProducts, TheSurroundsApexPlaysInADifferentTechnology) {
    EXPECT_EQ(techsWithApex<Lumo>(), "5");
    EXPECT_EQ(techsWithApex<Kiva>(), "1");
}

TEST(Chain3dProducts, ZaphdxTakesWholePiecesOnly) {
    Rig<Lumo> lumo;
    StereoSignal signal = music(kBlock);
    EXPECT_EQ(lumo.run(ioOf(signal), 0), kDspOutOfRange);
    EXPECT_EQ(lumo.run(ioOf(signal), 100), kDspOk);
    lumo.change([](auto& c) { c.main.mainTech = kMainTechZap; });
    EXPECT_EQ(lumo.run(ioOf(signal), 100), kDspOutOfRange);
    EXPECT_EQ(lumo.run(ioOf(signal), 128), kDspOk);
}

}  // namespace
}  // namespace orv::test
