/*
 * Builds the control rows of the Lumo 3D utility on top of the shared 3D utility, and designs the
 * crossover for ZAP HDX. The constructor calls the shared Add methods and its own in turn, each
 * pointing rows at fields of the holder's record, and Assemble then takes the holder. The
 * crossover is designed with the shared filters and again when its frequency is set. The new
 * coefficients go into the same arrays that the chain was given at creation.
 */
#include "lumo/ORVLmoSnd3DUtility.h"

#include "orv_design/butterworth.h"

namespace orv {
namespace {

constexpr Sound3DProduct kLumo{
    .name = "ORV Lumo Sound 3D",
    .shortName = "LmoSnd3D",
    .getLibVersion = orv_lmosnd3d_getVersion,
    .maxHpfOrder = ORVLmoSnd3DUtility::kMaxHpfOrder,
    .defaultMainTech = kMainTechZap,
    .keepsRefusedCustomSize = true,
    .keyPrefix = ORVLmoSnd3DUtility::kKeyPrefix,
    .zapName = "ZAPHDX",
    .zapGroupName = "ZapHDX",
    .dialogAmount = "Level",
    .bassReferenceLabel = "LRHD Reference Level (dB)",
    .muteKey = "Master Volume Output Mute",
};

// AddGeqControls pairs these with the band gains by index, so the order must be that of the
// chain's bands.
constexpr std::array<GeqBandName, kGeq10Bands> kGeqBands{{
    {"GEQ 31Hz Gain", "Band0 Gain (dB, 31Hz)"},
    {"GEQ 62Hz Gain", "Band1 Gain (dB, 62Hz)"},
    {"GEQ 125Hz Gain", "Band2 Gain (dB, 125Hz)"},
    {"GEQ 250Hz Gain", "Band3 Gain (dB, 250Hz)"},
    {"GEQ 500Hz Gain", "Band4 Gain (dB, 500Hz)"},
    {"GEQ 1kHz Gain", "Band5 Gain (dB, 1kHz)"},
    {"GEQ 2kHz Gain", "Band6 Gain (dB, 2kHz)"},
    {"GEQ 4kHz Gain", "Band7 Gain (dB, 4kHz)"},
    {"GEQ 8kHz Gain", "Band8 Gain (dB, 8kHz)"},
    {"GEQ 16kHz Gain", "Band9 Gain (dB, 16kHz)"},
}};

/// Layouts by name and channel mask: front, surround and low-frequency channels, then the encoded ones.
std::vector<EnumItem> AmbiraInputModes() {
    // The masks add up: two front channels are 3, two surrounds add 48 and the low-frequency
    // channel adds 8, so 2_2_1 is 59.
    constexpr std::pair<const char*, std::int32_t> kModes[] = {
        {"1_0_0", 1},      {"2_0_0", 3},   {"3_0_0", 7},  {"2_0_1", 11},      {"3_0_1", 15},
        {"2_2_0", 51},     {"3_2_0", 55},  {"2_2_1", 59}, {"3_2_1", 63},      {"2_1_0", 67},
        {"3_1_0", 71},     {"2_1_1", 75},  {"3_1_1", 79}, {"2_3_0", 115},     {"3_3_0", 119},
        {"2_3_1", 123},    {"3_3_1", 127}, {"LtRt", 259}, {"Headphone", 515}, {"BSDigital", 1087},
        {"PL2Music", 2111}};
    std::vector<EnumItem> items;
    // The mask itself is the item's value, so the entries can be put in another order without
    // changing what the chain receives.
    for (const auto& [name, mask] : kModes) items.push_back({name, name, mask});
    return items;
}

}  // namespace

ORVLmoSnd3DUtility::ORVLmoSnd3DUtility() : Sound3DUtility(kLumo) {
    // The rows keep addresses inside this record, so the utility must not be moved once they are
    // added.
    LmoSnd3DControls& record = m_holder.controls;
    AddMainControls(record.main, record.gains.runnableTechs());
    AddLevellingControls(record.lvlhd);
    AddDialogControls(record.vcro);
    AddBassControls(record.lrhd, record.gains.bassReference);
    AddZaphdxControls();
    AddSurroundControls();
    AddHeadphoneControls(record.nvhp);
    AddGeqControls(record.geq.enable, record.geq.bandGain, kGeqBands, record.gains.geq);
    AddToneControls(record.tone, record.gains.tone, -12);
    In(kGroupGeqTone).Level("Tone Bass Gain", "Bass", &record.tone.bassDb, 0, -12, 12).Stepped(1);
    In(kGroupGeqTone).Level("Tone Treble Gain", "Treble", &record.tone.trebleDb, 0, -12, 12).Stepped(1);
    AddCorrectionControls(record.hpfEnable, record.aeq, record.gains.aeq);
    AddVolumeControls(record.mvol);
    AddLimiterControls(record.limiter, record.gains.outputLevel);
    // This row and the next write members of the utility, not the chain's record, so a value set
    // here is kept but does not reach the chain.
    In(kGroupAdvancedGain)
        .Level("Hard Limiter Delay Len", "HL Delay Length", &m_limiterDelay, 0, 0, 30)
        .Stepped(0.1f);
    In(kGroupAdvancedGain)
        .Decibels("Hard Limiter Boost Gain", "HL Boost Offset (dB)", &m_limiterBoostDb, 2, 0, 30)
        .Converted(Conversion::kAsIs);
    // Comes last, when all the rows are in the table and point into the holder.
    Assemble(m_holder);
}

void ORVLmoSnd3DUtility::AddZaphdxControls() {
    LmoSnd3DControls& record = m_holder.controls;
    ZaphdxGroup& zap = record.zaphdx;
    ControlTable& table = In(kGroupZap);
    const auto widenings = table.Prefixed({{"None", "None", kZaphdxNoWidening},
                                           {"ORV3D", "ORV3D", kZaphdxOrv3d},
                                           {"Spanna", "Spanna", kZaphdxSpanna}});
    const auto speakers = table.Prefixed({{"Mono", "Mono", kOrv3dMono},
                                          {"Single Speaker", "Single Speaker", kOrv3dSingleSpeaker},
                                          {"Stereo", "Stereo", kOrv3dStereo}});

    table.Choice("ZAPHDX Enhance Mode", "Enhance Mode", &zap.enhanceMode, kZaphdxOrv3d, widenings);
    table.Toggle("ZAPHDX Xover Enable", "Crossover Enable\t", &zap.crossover, 1);
    // The frequency lives in the utility and the chain sees only coefficients, so a change must
    // lead to a new design to be heard.
    table.Integer("ZAPHDX Xover Freq", "Crossover Frequency", &m_crossoverHz, 50, 20, 1000).Then([this] {
        DesignCrossover();
    });
    table.Choice("ZAPHDX ORV3D Mode", "ORV3D Mode", &zap.orv3dMode, kOrv3dStereo, speakers);
    table.Level("ZAPHDX ORV3D Space Level", "ORV3D Space Level", &zap.orv3d.spaceLevel, 0.8f);
    table.Level("ZAPHDX ORV3D Center Level", "ORV3D Center Level", &zap.orv3d.centerLevel, 0.5f);
    table.Level("ZAPHDX Spanna Center Boost Level", "Spanna Center Boost Level", &zap.spannaCenterBoost,
                0.5f);
    table.Level("ZAPHDX Spanna Speaker Separation Level", "Spanna Speaker Separation Level",
                &zap.spannaSeparation, 0.2f);
    table.Toggle("ZAPHDX Apex Enable", "Apex Enable\t", &zap.apexEnable, 1);
    table.Level("ZAPHDX Apex Level", "Apex Level", &zap.apexLevel, 0.3f);
    table.Toggle("ZAPHDX High Bit Rate Enable", "High Bit Rate Enable\t", &record.zaphdxHighBitRate, 1);
    table.Toggle("ZAPHDX Headphone Enable", "Headphone Enable\t", &record.zaphdxHeadphone, 1);
}

void ORVLmoSnd3DUtility::AddSurroundControls() {
    LmoSnd3DControls& record = m_holder.controls;
    ControlTable& table = In(kGroupSurround);
    table.Toggle("AMHD Enable", "AMHD Enable\t", &record.ambiraHdEnable, 1);
    // The default 0 is none of the listed masks and so names no layout.
    table.Choice("AMHD Input Mode", "AMHD Input Mode", &record.ambiraHdInputMode, 0,
                 table.Prefixed(AmbiraInputModes()));
    table.Decibels("AMHD Output Gain", "AMHD Output Gain (dB)", &record.ambiraHdOutputGain, 0, 0, 1)
        .Converted(Conversion::kAsIs);
    AddVirtualiserControls(record.nv3d.virtualiser);
    // This row shares its label's first words with "ZAPHDX Apex Level" but writes another field,
    // and it counts only while the bass-only technology is chosen.
    table.Level("Apex Level", "Apex Level (in LRHD Main Tech)", &record.nv3d.space.apexLevel, 0)
        .WithoutEffectWhile([this] { return ChosenMainTech() != kMainTechBassOnly; });
    AddSpaceControls(record.nv3d.space);
    table.Toggle("Surround Enable", "Surround Enable\t", &record.surroundEnable, 0);
    table.Level("Surround Level", "Surround Level\t", &record.surroundLevel, 0.4f);
}

// Called while m_holder is being initialised, so the two crossover arrays must stay declared
// before it: members are initialised in the order of declaration. The result points into this
// object, which later designs overwrite in place.
LmoSnd3DRateConfig ORVLmoSnd3DUtility::ZaphdxRateConfig() const {
    const ZaphdxRateData zaphdx{m_crossoverLow.data(), m_crossoverHigh.data(), kOutputFilterOrder,
                                kOutputFilter.data()};
    return {{}, 1, zaphdx};
}

// The corners depend on the sample rate just as the shared filters do, so both are designed
// together.
void ORVLmoSnd3DUtility::DesignFilters() {
    Sound3DUtility::DesignFilters();
    DesignCrossover();
}

/// The two corners stand a seventh of the frequency to either side of it. A corner that the rate cannot
/// carry leaves its filter as it was.
void ORVLmoSnd3DUtility::DesignCrossover() {
    const auto design = [&](ButterworthDesign filter, auto& block, float cornerHz) {
        return DesignStableButterworth(filter, kCrossoverOrder, SampleRate(), block.data(), cornerHz);
    };
    const auto centreHz = static_cast<float>(m_crossoverHz);
    // At the default of 50 Hz the offset is about 7.1 Hz: the low-pass ends near 42.9 Hz and the
    // high-pass starts near 57.1 Hz.
    const float offsetHz = centreHz / 7.0f;
    // The high-pass is tried only after the low-pass has succeeded. If the lower corner is
    // refused, both filters keep their former coefficients and still match each other.
    if (design(orv_design_butterworthLowpass, m_crossoverLow, centreHz - offsetHz) == kDspOk) {
        design(orv_design_butterworthHighpass, m_crossoverHigh, centreHz + offsetHz);
    }
}

}  // namespace orv
