/*
 * Declares the controls of the 3D utility and binds most of them to fields of the record inside
 * m_holder. The constructor adds them group by group, mixing shared helpers with this product's
 * own additions, and then hands the holder to Assemble. Bindings are addresses, so the record has
 * to stay where it is for as long as the controls are used.
 */
#include "kiva/ORVKS3DUtility.h"

namespace orv {
namespace {

constexpr Sound3DProduct kKiva{
    .name = ORVKS3DUtility::kName,
    .shortName = ORVKS3DUtility::kShortName,
    .getLibVersion = orv_ks3d_getVersion,
    .maxHpfOrder = ORVKS3DUtility::kMaxHpfOrder,
    .defaultMainTech = kMainTechAmbiraHd,
    .keepsRefusedCustomSize = false,
    .keyPrefix = ORVKS3DUtility::kKeyPrefix,
    .zapName = "ZAPHD",
    .zapGroupName = "ZapHD",
    .dialogAmount = "Gain",
    .bassReferenceLabel = "Reference Offset",
    .muteKey = "Master Volume Output Mute Enable",
};

// In band order from 100 Hz to 10 kHz, and passed along with the band gains, so the order must
// match that of the record.
constexpr std::array<GeqBandName, kGeq5Bands> kGeqBands{{
    {"GEQ 100Hz Gain", "Band0 Gain (dB, 100Hz)"},
    {"GEQ 300Hz Gain", "Band1 Gain (dB, 300Hz))"},
    {"GEQ 1kHz Gain", "Band2 Gain (dB, 1kHz)"},
    {"GEQ 3kHz Gain", "Band3 Gain (dB, 3kHz)"},
    {"GEQ 10kHz Gain", "Band4 Gain (dB, 10kHz)"},
}};

/// Listed for hosts, with keys that carry no prefix. None of them can be chosen.
std::vector<EnumItem> CustomFilterTypes() {
    std::vector<EnumItem> items;
    for (const char* name : {"Default", "IirOnly", "IirFir", "Fir50", "Fir257", "HpfA", "HpfB"}) {
        // The value is the list's size before the item goes in, so "Default" is 0, "IirOnly" 1 and
        // "IirFir" 2. Reordering the names would change the values.
        items.push_back({name, name, static_cast<std::int32_t>(items.size())});
    }
    return items;
}

}  // namespace

ORVKS3DUtility::ORVKS3DUtility() : Sound3DUtility(kKiva) {
    KS3DControls& record = m_holder.controls;
    AddMainControls(record.main, record.gains.runnableTechs());
    AddLevellingControls(record.lvlhd);
    AddDialogControls(record.vcro);
    AddBassControls(record.lrhd, record.gains.bassReference);
    AddVirtualiserControls(record.nv3d.virtualiser);
    AddZaphdControls();
    AddSpaceControls(record.nv3d.space);
    AddHeadphoneControls(record.nvhp);
    AddGeqControls(record.geq.enable, record.geq.bandGain, kGeqBands, record.gains.geq);
    AddToneControls(record.tone, record.gains.tone, -42);
    // The three numbers are the default, the minimum and the maximum: 0 dB within -12 to 12.
    In(kGroupGeqTone)
        .Integer("Bass Gain", "Bass Gain (dB)", &record.tone.bassDb, 0, -12, 12)
        .Flagged(ControlFlagDecibels);
    In(kGroupGeqTone)
        .Integer("Treble Gain", "Treble Gain (dB)", &record.tone.trebleDb, 0, -12, 12)
        .Flagged(ControlFlagDecibels);
    AddCorrectionControls(record.hpfEnable, record.aeq, record.gains.aeq);
    AddVolumeControls(record.mvol);
    AddLimiterControls(record.limiter, record.gains.outputLevel);
    AddClosingControls();
    // Comes last, once the whole set of controls has been added.
    Assemble(m_holder);
}

void ORVKS3DUtility::AddZaphdControls() {
    KS3DNv3dGroup& nv3d = m_holder.controls.nv3d;
    ControlTable& table = In(kGroupZap);
    table.Level("ZAPHD ORV3D Space Level", "ORV3D Space Level", &nv3d.orv3d.spaceLevel, 0.8f);
    table.Level("ZAPHD ORV3D Center Level", "ORV3D Center Level", &nv3d.orv3d.centerLevel, 0.5f);
    // Listed with the ZAPHD levels, but its field lives in the space group of the record, not
    // beside the two orv3d levels above.
    table.Level("ZAPHD Apex Level", "Apex Level", &nv3d.space.apexLevel, 0.4f);
}

void ORVKS3DUtility::AddClosingControls() {
    KS3DLimiterGroup& limiter = m_holder.controls.limiter;
    ControlTable& table = In(kGroupLimiter);
    table.Integer("Hard Limiter Delay Length", "Hard Limiter Delay Length", &limiter.lookAhead, 150, 60, 240);
    table.Toggle("Hard Limiter Anticlip Enable", "Hard Limiter AC Enable\t", &limiter.softClip, 0);
    table.Level("Hard Limiter Anticlip Level", "Hard Limiter AC Level", &limiter.clipLevel, 0.2f);
    // The empty braces stand where other controls name their field, so no part of the record
    // follows this choice. The 2 is the value of "IirFir".
    In(kGroupBassSheen).Choice("Custom Filter Type", "Custom Filter Type", {}, 2, CustomFilterTypes());
    // Bound to a member of this class and not to the record, so the chain does not receive it
    // through the record.
    In(kGroupBassSheen)
        .Integer("Input Sample Rate", "Input Sample Rate", &m_inputSampleRate, 48000, 0, 9999999);
}

}  // namespace orv
