// Reading and applying a whole controls record, and the group setters that the owner also calls alone.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "orv_chain3d/control_groups.h"

namespace orv::chain3d {

/// What each main technology makes of the virtual surround; nothing for one that does not run it.
using SurroundRoles = std::array<std::optional<SurroundRole>, kMainTechCount>;

/// A negative technology is stored and selects nothing.
template <class Chain>
DspStatus setMainTech(Chain* chain, std::int32_t tech, const SurroundRoles& roles) {
    if (tech >= kMainTechCount) return kDspUnsupported;
    chain->mainTech = tech;
    if (tech < 0) return kDspOk;
    applyMainTechInputGain(chain);
    if (const std::optional<SurroundRole>& role = roles[tech]) assignSurroundRole(chain, *role);
    return kDspOk;
}

/// The filters that every bass enhancer plays as `kLrhdSizeCustom`.
template <class Chain>
DspStatus setLrhdCustomCoefs(Chain* chain, const LrhdCustomCoefs* coefs) {
    for (LrhdObject* enhancer : chain->enhancers()) enhancer->custom = *coefs;
    return kDspOk;
}

/// The bass group for the virtual surround, then for the headphone technology.
DspStatus setLrhdControls(Chain3d* chain, const LrhdGroup* controls);
/// From the virtual surround.
void readLrhdControls(const Chain3d* chain, LrhdGroup* out);

DspStatus setNvhpControls(Chain3d* chain, const NvhpGroup* controls);

template <class Chain>
using GeqChannelOf = std::remove_pointer_t<decltype(Chain::geqLeft)>;

/// The left channel, then the right.
template <class Chain, int Bands>
DspStatus setGeqControls(Chain* chain, const GeqGroup<Bands>* controls) {
    constexpr const auto& kWords = kGeqWords<GeqChannelOf<Chain>>;
    for (auto* channel : {chain->geqLeft, chain->geqRight}) {
        if (const DspStatus status = applyRows(kWords, channel, *controls)) return status;
    }
    updateOutputGain(chain);
    return kDspOk;
}

/// From the right channel.
template <class Chain>
void readGeqControls(const Chain* chain, GeqGroupOf<GeqChannelOf<Chain>>* out) {
    readRows(kGeqWords<GeqChannelOf<Chain>>, chain->geqRight, *out);
}

/// Each word into both channels.
template <class Chain>
DspStatus setAeqControls(Chain* chain, const AeqGroup* controls) {
    return Steps()
        .call([&] { return applyRowsToBoth(kAeqWords, chain->aeqLeft, chain->aeqRight, *controls); })
        .call(updateOutputGain<Chain>, chain);
}

/// From the left channel.
void readAeqControls(const Chain3d* chain, AeqGroup* out);

template <class Chain>
void setMvolControls(Chain* chain, const MvolGroup* controls) {
    applyRows(kMvolWords<Chain>, chain, *controls);
}

template <class Chain>
DspStatus setToneControls(Chain* chain, const ToneGroup* controls) {
    return applyRows(kToneWords<Chain>, chain, *controls);
}

template <class Chain, MainTech FirstTech>
DspStatus setInputGains(Chain* chain, const InputGainGroup<FirstTech>* gains) {
    return Steps()
        .call([&] { return applyRows(kInputGainWords<Chain, FirstTech>, chain, *gains); })
        .call(updateOutputGain<Chain>, chain);
}

template <class Chain, MainTech FirstTech>
void readInputGains(const Chain* chain, InputGainGroup<FirstTech>* out) {
    readRows(kInputGainWords<Chain, FirstTech>, chain, *out);
}

/// The parts of a whole record, in the order in which they are applied. `Product` gives the chain and
/// its record, the setters in which the two differ, and the table of its speaker technology's groups and
/// that of its limiter.
template <class Product>
inline constexpr auto kRecordParts = [] {
    using Chain = typename Product::Chain;
    using Controls = typename Product::Controls;
    constexpr MainTech kFirstInputGain = decltype(Controls::gains)::kFirstTech;
    return std::tuple_cat(
        std::tuple{
            part(&Controls::main, std::identity{}, kMainWords<Chain, Product::setMainTech>),
            partThrough(&Controls::lrhd, Product::setLrhdControls, readLrhdControls),
            part(&Controls::lvlhd, &Chain3d::lvlhd, kLvlhdWords),
            part(&Controls::vcro, &Chain3d::vcro, kVcroWords),
        },
        Product::kSpeakerTechParts,
        std::tuple{
            part(&Controls::nvhp, &Chain3d::nvhp, kNvhpWords),
            partThrough(&Controls::geq, setGeqControls<Chain, decltype(Controls::geq)::kBands>,
                        readGeqControls<Chain>),
            through(&Controls::hpfEnable, path(&Chain3d::hpfLeft, &IirCascade::enable), setHighPassEnable),
            partThrough(&Controls::aeq, setAeqControls<Chain>, readAeqControls),
            part(&Controls::mvol, std::identity{}, kMvolWords<Chain>),
            part(&Controls::limiter, &Chain3d::limiter, Product::kLimiterWords),
            part(&Controls::tone, std::identity{}, kToneWords<Chain>),
            partThrough(&Controls::gains, setInputGains<Chain, kFirstInputGain>,
                        readInputGains<Chain, kFirstInputGain>),
        });
}();

/// Stops at the first refusal, which leaves the later parts as they were.
template <class Product>
DspStatus setControls(typename Product::Chain* chain, const typename Product::Controls* controls) {
    return applyRows(kRecordParts<Product>, chain, *controls);
}

/// Words that no row reads keep what `out` held.
template <class Product>
void getControls(const typename Product::Chain* chain, typename Product::Controls* out) {
    readRows(kRecordParts<Product>, chain, *out);
}

}  // namespace orv::chain3d
