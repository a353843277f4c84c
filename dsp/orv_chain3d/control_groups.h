// The groups of 32-bit words from which both controls records are made, each followed by its table:
// a row for each word, which says how the word reaches its stage and how it is read back. Their initial
// values are the settings of a new chain. Gains are linear, and a level or gain lies in 0..1 unless it
// says otherwise.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "orv_chain3d/gain_setters.h"
#include "orv_common/word_rows.h"

namespace orv {
namespace chain3d {

inline constexpr float kMinTargetLevel = 0.001f;
inline constexpr float kMaxDialogLevel = 3.0f;
inline constexpr float kMaxLimiterOutputGain = 4.0f;

}  // namespace chain3d

struct MainGroup {
    std::int32_t enable = 1;
    float headroomGain = 0.355f;
    float bypassGain = 1.0f;
    std::int32_t mainTech = kMainTechAmbiraHd;
};

/// Applied to the chain; `SetMainTech` is the product's. A record with a negative technology is refused.
template <class Chain, DspStatus (*SetMainTech)(Chain*, std::int32_t)>
inline constexpr std::tuple kMainWords{
    through(&MainGroup::enable, &Chain3d::enable, chain3d::setEnable),
    through(&MainGroup::headroomGain, &Chain3d::headroomGain, chain3d::setHeadroomGain<Chain>),
    level(&MainGroup::bypassGain, &Chain3d::bypassGain),
    through(&MainGroup::mainTech, &Chain3d::mainTech,
            [](Chain* chain, std::int32_t tech) {
                return tech < 0 ? kDspUnsupported : SetMainTech(chain, tech);
            }),
};

struct LvlhdGroup {
    std::int32_t enable = 0;
    float targetLevel = 0.2f;  ///< 0.001..1.
    float intensity = 0.25f;
};

inline constexpr std::tuple kLvlhdWords{
    stored(&LvlhdGroup::enable, &LvlhdObject::enable),
    within(&LvlhdGroup::targetLevel, &LvlhdObject::targetLevel, chain3d::kMinTargetLevel, 1.0f),
    level(&LvlhdGroup::intensity, &LvlhdObject::levelIntensity),
};

struct VcroGroup {
    std::int32_t enable = 0;
    float clarityLevel = 1.0f;
    float processLevel = 1.5f;  ///< 0..3.
};

inline constexpr std::tuple kVcroWords{
    stored(&VcroGroup::enable, &VcroObject::enable),
    level(&VcroGroup::clarityLevel, &VcroObject::clarityLevel),
    within(&VcroGroup::processLevel, &VcroObject::processLevel, 0.0f, chain3d::kMaxDialogLevel),
};

/// The virtual surround's controls, which each product arranges in a group of its own.
struct VirtualiserWords {
    std::int32_t voiceLiftEnable = 1;
    float voiceLiftLevel = 0.4f;
    float ambiraLevel = 0.6f;
};

/// Applied to the virtual surround's core.
inline constexpr std::tuple kVirtualiserWords{
    stored(&VirtualiserWords::voiceLiftEnable, path(&Nv3dCore::voiceLift, &LevelFilter::enable)),
    level(&VirtualiserWords::voiceLiftLevel, path(&Nv3dCore::voiceLift, &LevelFilter::level)),
    level(&VirtualiserWords::ambiraLevel, &Nv3dCore::ambiraLevel),
};

struct SpaceWords {
    float apexLevel;
    std::int32_t hpfEnable = 1;
    std::int32_t hpfPreset;
    std::int32_t surroundBoost = 0;
};

/// Applied to the virtual surround. The preset comes last: a refused one leaves the rest in force.
inline constexpr std::tuple kSpaceWords{
    through(&SpaceWords::apexLevel, path(&Nv3dObject::core, &Nv3dCore::apexRight, &LevelFilter::level),
            orv_nv3d_setApexLevel),
    switched(&SpaceWords::hpfEnable, path(&Nv3dObject::core, &Nv3dCore::spaceHpf, &SpaceHpfObject::enable)),
    stored(&SpaceWords::surroundBoost, &Nv3dObject::surroundBoost),
    through(&SpaceWords::hpfPreset, path(&Nv3dObject::core, &Nv3dCore::spaceHpf, &SpaceHpfObject::preset),
            chain3d::selectSpaceHpf),
};

struct Orv3dWords {
    float spaceLevel = 0.8f;
    float centerLevel = 0.5f;
};

inline constexpr std::tuple kOrv3dWords{
    through(&Orv3dWords::spaceLevel, &Orv3dObject::spaceLevel, &Orv3dObject::setSpaceLevel),
    level(&Orv3dWords::centerLevel, &Orv3dObject::centerLevel),
};

struct NvhpGroup {
    std::int32_t decoderEnable = 1;
    std::int32_t decoderMode = kNvDecoderCinema;
    std::int32_t voiceLiftEnable = 1;
    float voiceLiftLevel = 0.2f;
};

inline constexpr std::tuple kNvhpWords{
    stored(&NvhpGroup::decoderEnable, &NvhpObject::decoderEnable),
    storedIf(&NvhpGroup::decoderMode, path(&NvhpObject::decoder, &NvDecoderObject::mode), isNvDecoderMode),
    stored(&NvhpGroup::voiceLiftEnable, path(&NvhpObject::voiceLift, &LevelFilter::enable)),
    level(&NvhpGroup::voiceLiftLevel, path(&NvhpObject::voiceLift, &LevelFilter::level)),
};

/// Every main technology has a bass enhancer and Sheen of its own; this group sets them all alike.
struct LrhdGroup {
    std::int32_t enable = 1;
    float mix = 0.4f;
    std::int32_t audioSize = kLrhdSize100Hz;
    std::int32_t analysisSize = kLrhdSize60Hz;
    std::int32_t splitAnalysis = 1;
    std::int32_t levelIndependent = 1;
    std::int32_t mode = kLrhdStereo;
    float compressorLevel = 0.25f;
    float clarity = 0.5f;
    std::int32_t sheenEnable = 1;
    float sheenLevel = 0.1f;
};

/// Applied to a bass enhancer.
inline constexpr std::tuple kEnhancerWords{
    switched(&LrhdGroup::enable, &LrhdObject::enable),
    switched(&LrhdGroup::splitAnalysis, &LrhdObject::splitAnalysis),
    switched(&LrhdGroup::levelIndependent, &LrhdObject::levelIndependent),
    through(&LrhdGroup::compressorLevel, &LrhdObject::level, &LrhdObject::setLevel),
    through(&LrhdGroup::mode, &LrhdObject::stereo, &LrhdObject::setMode),
    through(&LrhdGroup::mix, &LrhdObject::mix, &LrhdObject::setMix),
    throughPair(&LrhdGroup::audioSize, &LrhdObject::audioSize, &LrhdGroup::analysisSize,
                &LrhdObject::analysisSize, &LrhdObject::setSizes),
};

/// Last, and kept apart: not every technology answers for it.
inline constexpr std::tuple kClarityWords{
    through(&LrhdGroup::clarity, &LrhdObject::clarity, &LrhdObject::setClarity),
};

/// Applied to a technology that has Sheen filters beside its enhancer.
inline constexpr auto kSheenLevelWord = through(
    &LrhdGroup::sheenLevel, [](const auto* owner) -> auto& { return owner->sheenLeft->level; },
    [](auto* owner, float level) { return chain3d::setSheenLevel(owner, level); });

/// Applied to the virtual surround's core and to the headphone technology, whose Sheen filters are
/// switched together.
inline constexpr std::tuple kBassWords{
    through(
        &LrhdGroup::sheenEnable, [](const auto* owner) -> auto& { return owner->sheenLeft->enable; },
        [](auto* owner, std::int32_t on) { owner->setSheenEnable(on); }),
    kSheenLevelWord,
    reaching([](const auto* owner) { return owner->lrhd; }, std::tuple_cat(kEnhancerWords, kClarityWords)),
};

template <int Bands>
struct GeqGroup {
    static constexpr int kBands = Bands;

    constexpr GeqGroup() { bandGain.fill(1.0f); }

    std::int32_t enable = 0;
    std::array<float, Bands> bandGain{};  ///< `kGeqMinGain`..`kGeqMaxGain`.
};

template <class Channel>
using GeqGroupOf = GeqGroup<std::tuple_size_v<decltype(Channel::userGain)>>;

/// Applied to one channel.
template <class Channel>
inline constexpr std::tuple kGeqWords{
    stored(&GeqGroupOf<Channel>::enable, &Channel::enable),
    elementsWithin(&GeqGroupOf<Channel>::bandGain, &Channel::userGain, kGeqMinGain, kGeqMaxGain,
                   [](Channel* channel, int /*band*/) { chain3d::noteNewBandGain(channel); }),
};

struct AeqGroup {
    std::int32_t enable = 1;
    float bypassGain = 1.0f;
};

/// Applied to one channel.
inline constexpr std::tuple kAeqWords{
    stored(&AeqGroup::enable, &AeqChannel::enable),
    level(&AeqGroup::bypassGain, &AeqChannel::bypassGain),
};

/// A step or balance out of range is ignored, not refused.
struct MvolGroup {
    std::int32_t enable = 0;
    std::int32_t volumeStep = 25;
    std::int32_t balance = 0;  ///< Negative to the left.
    std::int32_t mute = 0;
};

/// Applied to the chain.
template <class Chain>
inline constexpr std::tuple kMvolWords{
    through(&MvolGroup::enable, path(&Chain3d::mvol, &MvolObject::enable),
            chain3d::setMasterVolumeEnable<Chain>),
    reaching(&Chain3d::mvol,
             std::tuple{
                 through(&MvolGroup::volumeStep, &MvolObject::volumeStep, chain3d::setVolumeStep),
                 through(&MvolGroup::balance, chain3d::balanceOf, chain3d::setBalance),
                 stored(&MvolGroup::mute, &MvolObject::mute),
             }),
};

struct LimiterWords {
    std::int32_t enable = 1;
    float outputGain = 1.0f;  ///< 0..4.
};

inline constexpr std::tuple kLimiterWords{
    stored(&LimiterWords::enable, &HardLimiterObject::enable),
    within(&LimiterWords::outputGain, &HardLimiterObject::outputGain, 0.0f, chain3d::kMaxLimiterOutputGain),
};

struct ToneGroup {
    std::int32_t enable = 0;
    std::int32_t bassDb = 0;
    std::int32_t trebleDb = 0;
};

/// Applied to the chain.
template <class Chain>
inline constexpr std::tuple kToneWords{
    stored(&ToneGroup::enable, path(&Chain3d::tone, &BassTrebleObject::enable)),
    through(&ToneGroup::bassDb, path(&Chain3d::tone, &BassTrebleObject::bassIndex), chain3d::setBassStep),
    through(&ToneGroup::trebleDb, path(&Chain3d::tone, &BassTrebleObject::trebleIndex),
            chain3d::setTrebleStep<Chain>),
};

inline constexpr std::array<float, kMainTechCount> kMainTechInputGains{1.0f, 1.0f, 1.0f, 0.79f, 1.0f, 1.0f};

/// The input gains of the main technologies from `FirstTech` on, then those of the stages behind them.
template <MainTech FirstTech>
struct InputGainGroup {
    static constexpr MainTech kFirstTech = FirstTech;
    static constexpr std::size_t kTechs = kMainTechCount - FirstTech;

    /// Those of the technologies that can run, from `kMainTechZap` on.
    constexpr std::span<float, kMainTechCount - kMainTechZap> runnableTechs() {
        return std::span(mainTech).template last<kMainTechCount - kMainTechZap>();
    }

    std::array<float, kTechs> mainTech = [] {
        std::array<float, kTechs> gains{};
        std::copy(kMainTechInputGains.begin() + FirstTech, kMainTechInputGains.end(), gains.begin());
        return gains;
    }();
    float geq = 0.5f;
    float tone = 0.5f;  ///< Not checked.
    float aeq = 0.5f;
    float bassReference = 1.0f;  ///< 0..8.
    float outputLevel = 1.0f;    ///< Not checked.
};

/// Applied to the chain.
template <class Chain, MainTech FirstTech>
inline constexpr std::tuple kInputGainWords{
    elementsWithin(&InputGainGroup<FirstTech>::mainTech, &Chain3d::mainTechInputGain, 0.0f, 1.0f,
                   chain3d::applyIfRunning<Chain>, FirstTech),
    through(&InputGainGroup<FirstTech>::geq, &Chain3d::geqInputGain, chain3d::setGeqInputGain<Chain>),
    through(&InputGainGroup<FirstTech>::tone, &Chain3d::toneInputGain, chain3d::setToneInputGain),
    through(&InputGainGroup<FirstTech>::aeq, &Chain3d::aeqInputGain, chain3d::setAeqInputGain),
    through(&InputGainGroup<FirstTech>::bassReference, &Chain3d::bassReference,
            chain3d::setBassReference<Chain>),
    stored(&InputGainGroup<FirstTech>::outputLevel, &Chain3d::outputLevel),
};

}  // namespace orv
