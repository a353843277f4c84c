// The wrapper's control table: the inner controls that it shows, then its own.

#include <algorithm>

#include "framework/UtilityQueries.h"
#include "sound3d/Sound3DWrapper.h"

namespace orv {
namespace {

using Keys = std::span<const std::string_view>;

// Whole names, compared after innerPrefix is cut off. Hiding a control only keeps it from the
// host: NoteInnerControl still records it, so the presets and Voice Lift can drive it.
constexpr std::string_view kHiddenKeys[] = {"VoiceLift Enable",         "VoiceLift Level",
                                            "NVHP VoiceLift Enable",    "NVHP VoiceLift Level",
                                            "Space HPF Cutoff Freq",    "Tone Enable",
                                            "Tone Input Gain",          "Vocaro Enable",
                                            "Master Volume Enable",     "Master Volume Volume Step",
                                            "Master Volume L/R Balance"};
constexpr std::string_view kVoiceLiftEnableKeys[] = {"VoiceLift Enable", "NVHP VoiceLift Enable"};
constexpr std::string_view kVoiceLiftLevelKeys[] = {"VoiceLift Level", "NVHP VoiceLift Level"};

// No item key means value 0, which turns the three Enable controls off. The two sizes are not in
// kHiddenKeys, so unless a product hides them a host can change them until the next reset.
constexpr InnerPreset kPresets[] = {
    {"Space HPF Cutoff Freq", "Custom Freq"},
    {"Tone Enable"},
    {"Vocaro Enable"},
    {"Master Volume Enable"},
    {"LRHD Speaker Audio Size", "Custom Size"},
    {"LRHD Speaker Analysis Size", "Custom Size"},
};

constexpr float kBoostOffsetRangeDb = 12.0f;

/// Far outside the control's range, and small enough that no sample of the chain overflows under it.
constexpr float kMaxOutputGainDb = 600.0f;

bool IsAmong(std::string_view key, Keys shared, Keys own) {
    return std::ranges::count(shared, key) + std::ranges::count(own, key) > 0;
}

/// `designerMark` takes the place of the mark that the designers put on their keys.
void RewriteKey(std::string& key, const WrapperProduct& product, std::string_view designerMark) {
    // Applied in this order, each to the first match. With prefixes "In " and "Out " and an empty
    // mark, "In Left DSGN-Peq Q" turns into "Out Left DSGN-Peq Q", "Out Left Peq Q" and then "Out
    // PEQ Left Q"; the side would not match if the mark were still there.
    const std::pair<std::string_view, std::string_view> replacements[] = {
        {product.innerPrefix, product.ownPrefix},
        {"DSGN-", designerMark},
        {"Left Peq ", "PEQ Left "},
        {"Right Peq ", "PEQ Right "},
    };
    for (const auto& [old, replacement] : replacements) {
        if (const auto at = key.find(old); at != std::string::npos) key.replace(at, old.size(), replacement);
    }
}

InnerPreset Resolved(InnerPreset preset, std::int32_t index, const ControlDescriptor& control,
                     const std::string& keyPrefix) {
    preset.controlIndex = index;
    if (!preset.itemKey) return preset;
    // The item keys must still carry the inner prefix, so this has to run before RewriteKey. The
    // value is the item's position, 4 for the fifth; without a match it stays as it was.
    const auto item = std::ranges::find(control.items, keyPrefix + preset.itemKey, &EnumItem::key);
    if (item != control.items.end()) preset.value = static_cast<std::int32_t>(item - control.items.begin());
    return preset;
}

}  // namespace

std::vector<ControlDescriptor> Sound3DWrapper::ExposeInnerControls() {
    m_presets.assign(std::begin(kPresets), std::end(kPresets));
    std::vector<ControlDescriptor> exposed;
    exposed.reserve(m_inner->GetControlCount());
    for (std::int32_t index = 0; index < m_inner->GetControlCount(); ++index) {
        ControlDescriptor control = DescriptorOf(*m_inner, index);
        // The cut goes by length alone, so each inner key must begin with innerPrefix; substr
        // throws for a key shorter than that.
        const std::string name = control.key.substr(std::string_view(m_product.innerPrefix).size());
        // Comes before the hidden test, as hidden controls are driven too, and before the item
        // keys are rewritten.
        NoteInnerControl(index, name, control);
        if (IsAmong(name, kHiddenKeys, m_product.hiddenKeys)) continue;

        RewriteKey(control.key, m_product, "");
        // On an item key the mark gives way to ownPrefix, so "DSGN-Peak" would become ownPrefix
        // followed by "Peak".
        for (EnumItem& item : control.items) RewriteKey(item.key, m_product, m_product.ownPrefix);
        if (name == "Hard Limiter Boost Offset") {
            control.min = -kBoostOffsetRangeDb;
            control.max = kBoostOffsetRangeDb;
        }
        // Grows in step with exposed. If inner control 1 is hidden, the map starts 0, 2 and the
        // host's index 1 reaches inner control 2.
        m_indexMap.push_back(index);
        exposed.push_back(std::move(control));
    }
    return exposed;
}

void Sound3DWrapper::NoteInnerControl(std::int32_t index, std::string_view name,
                                      const ControlDescriptor& control) {
    if (name == "LRHD Level") m_bassLevelInner = index;
    if (name == "Sheen Level") m_sheenLevelInner = index;
    if (IsAmong(name, kVoiceLiftEnableKeys, m_product.voiceLiftEnableKeys)) {
        m_voiceLiftEnableTargets.push_back(index);
    }
    if (IsAmong(name, kVoiceLiftLevelKeys, m_product.voiceLiftLevelKeys)) {
        m_voiceLiftLevelTargets.push_back(index);
    }
    for (InnerPreset& preset : m_presets) {
        if (name == preset.controlKey) preset = Resolved(preset, index, control, m_product.innerPrefix);
    }
}

void Sound3DWrapper::AddOwnControls() {
    ControlTable& table = m_ownControls;
    // These actions run when a row is set, not here, and work out the level at that time. They
    // hold this, so the wrapper must keep its address once the rows exist.
    const auto sendVoiceLift = [this] { SetInner(m_voiceLiftLevelTargets, m_voiceLiftLevel.Effective()); };
    const auto sendBass = [this] { SetInner(m_bassLevelInner, m_bassLevel.Effective()); };
    const auto sendSheen = [this] { SetInner(m_sheenLevelInner, m_sheenLevel.Effective()); };
    const auto addCeiling = [&](const char* key, const char* label, ScaledLevel& level, auto send) {
        table.Level(key, label, &level.maxLevel, 1.0f, 0.1f, 1.0f).Converted(Conversion::kLimited).Then(send);
    };
    // decibels keeps the value as set and linear follows it: -20 gives 0.1, while 700 would be
    // converted as 600.
    const auto addOutputGain = [&](const std::string& key, OutputGain& gain) {
        table.Decibels(key, key + " (dB)", &gain.decibels, 0, -42, 0)
            .Converted(Conversion::kAsIs)
            .Then([&gain] { gain.linear = DecibelsToGain(std::min(gain.decibels, kMaxOutputGainDb)); });
    };

    // Row order fixes the host's indices, so a row put in ahead of others shifts theirs.
    addCeiling("VL Max Level", "VL Level Max (%)", m_voiceLiftLevel, sendVoiceLift);
    addCeiling("LRHD Max Level", "LRHD Level Max (%)", m_bassLevel, sendBass);
    addCeiling("Sheen Max Level", "Shn Level Max (%)", m_sheenLevel, sendSheen);
    table.Toggle("VL Enable", "VL Enable", &m_voiceLiftEnable, 1).Then([this] {
        SetInner(m_voiceLiftEnableTargets, m_voiceLiftEnable);
    });
    table.Level("VL Level", "VL Level", &m_voiceLiftLevel.level, 0.4f).Then(sendVoiceLift);
    addOutputGain("Left Output Gain", m_outputGains[0]);
    addOutputGain("Right Output Gain", m_outputGains[1]);
    table.Toggle("LRHD Boost Enable", "LRHD Boost Enable", &m_bassLevel.boostEnable, 1).Then(sendBass);
    table.Level("LRHD Boost Split", "LRHD Boost Split", &m_bassLevel.split, 1.0f)
        .Converted(Conversion::kLimited)
        .Then(sendBass);
}

}  // namespace orv
