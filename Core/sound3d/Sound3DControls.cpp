// The rows that the control tables of Lumo and Kiva share. Hosts know every text and number here, down
// to the tab at the end of a label.

#include "sound3d/Sound3DUtility.h"

namespace orv {
namespace {

// Ends both the speaker size list and the space high-pass list. Only the label is shared; each
// list passes its own key.
constexpr const char* kCustomLabel = "Custom (reads 'custom' slider)";

/// One item for each frequency, valued from 0, and a last one for the custom frequency.
std::vector<EnumItem> FrequencyItems(const char* labelPrefix, std::span<const int> frequenciesHz,
                                     const char* customKey) {
    std::vector<EnumItem> items;
    std::int32_t value = 0;
    for (const int frequencyHz : frequenciesHz) {
        const std::string key = std::to_string(frequencyHz) + "Hz";
        // Values follow the position in the list, so the presets must stand in the order of the
        // chain's numbering. With three frequencies they get 0, 1 and 2, and the custom item gets
        // 3.
        items.push_back({labelPrefix + key, key, value++});
    }
    items.push_back({kCustomLabel, customKey, value});
    return items;
}

}  // namespace

// The gains start at ZAP, because passing through has no input gain of its own. Rows and steps
// keep references to both arguments, which must outlive the table.
void Sound3DUtility::AddMainControls(MainGroup& main,
                                     std::span<float, kMainTechCount - kMainTechZap> techInputGains) {
    const auto techs = m_table.Prefixed({{"NONE (Pass Through)", "None", kMainTechNone},
                                         {m_product.zapName, "ZAPHDX", kMainTechZap},
                                         {"AMHD", "AMHD", kMainTechAmbiraHd},
                                         {"NV3D", "NV3D", kMainTechNv3d},
                                         {"NVHP", "NVHP", kMainTechNvhp},
                                         {"LRHD", "LRHD", kMainTechBassOnly}});

    // Enable and headroom have steps that send just their own field to the chain after the value
    // is written.
    In(kGroupMain).Toggle("Process Enable", "Enable\t", &main.enable, 1).Then([this] {
        m_dsp->ApplyEnable();
    });
    In(kGroupMain)
        .Decibels("Headroom Gain", "Headroom Gain (dB)", &main.headroomGain, -9, -42, 0)
        .Then([this] { m_dsp->ApplyHeadroomGain(); });
    // The chain refuses this default, and so stays at 0 dB.
    In(kGroupMain).Decibels("Bypass Gain", "Bypass Gain (dB)", &main.bypassGain, 1, -42, 0);
    // The record already holds the new value when this step runs; ChooseMainTech gets it and its
    // status decides the outcome.
    In(kGroupMain)
        .Choice("Main Tech", "Main Technology", &main.mainTech, m_product.defaultMainTech, techs)
        .Through([this, &main](bool* changed) { return ChooseMainTech(main.mainTech, changed); });
    // The subspan counts items, while the gain's index below counts values. The two agree only
    // while `techs` lists the technologies in the order of their values without a gap.
    for (const EnumItem& tech : std::span(techs).subspan(kMainTechZap)) {
        const std::string key = tech.label + " Input Gain";
        const float initialDb = tech.value == kMainTechNv3d ? -2 : 0;
        In(kGroupAdvancedGain)
            .Decibels(key, key + " (dB)", &techInputGains[tech.value - kMainTechZap], initialDb, -42, 0);
    }
    // The switch is a member of the utility, not a field of the record, so UpdatePeqLink has to
    // bring about the effect.
    In(kGroupMain)
        .Toggle("Link PEQ Enable", "Link L/R PEQ", &m_linkPeqSwitch, 0)
        .Through([this](bool* changed) { return UpdatePeqLink(changed); });
}

void Sound3DUtility::AddLevellingControls(LvlhdGroup& lvlhd) {
    ControlTable& table = In(kGroupLevelling);
    table.Toggle("LvlHD Enable", "LevelaHD Enable\t", &lvlhd.enable, 0);
    table.Decibels("LvlHD LKFS", "LKFS (dB)", &lvlhd.targetLevel, -14, -42, 0);
    table.Level("LvlHD Level Intensity", "Level Intensity", &lvlhd.intensity, 0.25f);
}

void Sound3DUtility::AddDialogControls(VcroGroup& vcro) {
    // The word becomes part of the keys as well as the labels. Lumo's "Level" gives "Vocaro
    // Clarity Level", a text that its wrapper also lists among the hidden keys, so the two must
    // change together.
    const std::string amount = m_product.dialogAmount;
    ControlTable& table = In(kGroupDialog);
    table.Toggle("Vocaro Enable", "Vocar Enable\t", &vcro.enable, 0);
    table.Level("Vocaro Clarity " + amount, "Clarity " + amount + " ", &vcro.clarityLevel, 0.5f);
    // Has a range of its own, 0.5 to 3, because its default of 1.5 lies above 1.
    table.Level("Vocaro Process " + amount, "Processing " + amount + " ", &vcro.processLevel, 1.5f, 0.5f, 3);
}

void Sound3DUtility::AddBassControls(LrhdGroup& lrhd, float& bassReference) {
    const auto sizes = m_table.Prefixed(FrequencyItems("Speaker LF ", kLrhdPresetSizesHz, "Custom Size"));
    const auto modes =
        m_table.Prefixed({{"Mono", "LRHD Mono", kLrhdMono}, {"Stereo", "LRHD Stereo", kLrhdStereo}});
    // The stored steps keep using the numbers passed by reference after this helper has returned,
    // so a caller must pass record fields or members, not locals. `role` is needed only while the
    // rows are added.
    const auto addSize = [&](const std::string& role, std::int32_t& size, LrhdSize initial,
                             const std::int32_t& otherSize, std::int32_t& customHz,
                             const std::int32_t& otherCustomHz) {
        // Each size is checked against the other one, so a change to either goes through
        // KeepSizesInOrder.
        m_table.Choice("LRHD Speaker " + role + " Size", "Speaker " + role + " Size", &size, initial, sizes)
            .Through([&, this](bool*) { return KeepSizesInOrder(lrhd, size, otherSize); });
        // The custom frequency is kept in the utility. AcceptCustomSize sees it beside the other
        // role's and returns the status of the change.
        m_table
            .Integer("LRHD Speaker " + role + " Custom Size", role + " Custom Setting", &customHz, 20, 20,
                     600)
            .Flagged(ControlFlagCustomSetting)
            .Through([&, this](bool*) { return AcceptCustomSize(customHz, otherCustomHz); });
    };

    // Sets the group for the rows that follow, also for those of addSize, which adds straight to
    // m_table and names no group.
    ControlTable& table = In(kGroupBassSheen);
    table.Toggle("LRHD Enable", "LowraHD Enable\t", &lrhd.enable, 1);
    table.Toggle("LRHD Split Analysis Enable", "Split Analysis Enable", &lrhd.splitAnalysis, 1);
    table.Toggle("LRHD Level Independent Enable", "Level Independent Enable", &lrhd.levelIndependent, 1);
    table.Level("LRHD Compressor Level", "Compression Level", &lrhd.compressorLevel, 0.25f);
    table.Choice("LRHD Mode", "Mode", &lrhd.mode, kLrhdStereo, modes);
    table.Level("LRHD Level", "Level", &lrhd.mix, 0.3f);
    // The own size and frequency each come before the other role's. The call for "Analysis" passes
    // the same four the other way round.
    addSize("Audio", lrhd.audioSize, kLrhdSize100Hz, lrhd.analysisSize, m_customAudioHz, m_customAnalysisHz);
    addSize("Analysis", lrhd.analysisSize, kLrhdSize60Hz, lrhd.audioSize, m_customAnalysisHz,
            m_customAudioHz);
    In(kGroupAdvancedGain)
        .Decibels("LRHD Reference Offset", m_product.bassReferenceLabel, &bassReference, 0, -42, 18);
    // The group is named again because the row above switched to the advanced gains, and the Sheen
    // rows below name none.
    In(kGroupBassSheen).Level("LRHD Bass Clarity Level", "Bass Clarity Level", &lrhd.clarity, 0.5f);
    table.Toggle("Sheen Enable", "Sheen Enable\t", &lrhd.sheenEnable, 1);
    table.Level("Sheen Level", "Sheen Level", &lrhd.sheenLevel, 0.1f);
}

void Sound3DUtility::AddVirtualiserControls(VirtualiserWords& virtualiser) {
    ControlTable& table = In(kGroupSurround);
    table.Toggle("VoiceLift Enable", "Voice Lift Enable\t", &virtualiser.voiceLiftEnable, 1);
    table.Level("VoiceLift Level", "Voice Lift Level", &virtualiser.voiceLiftLevel, 0.4f);
    table.Level("Ambira Level", "Ambira Level", &virtualiser.ambiraLevel, 0.6f);
}

void Sound3DUtility::AddSpaceControls(SpaceWords& space) {
    const auto cutoffs = m_table.Prefixed(FrequencyItems("HPF ", kSpaceHpfCutoffsHz, "Custom Freq"));
    ControlTable& table = In(kGroupSurround);
    table.Toggle("Space HPF Enable", "Space HPF Enable\t", &space.hpfEnable, 1);
    table.Choice("Space HPF Cutoff Freq", "Space HPF Cutoff Freq", &space.hpfPreset, kSpaceHpf200Hz, cutoffs);
    // Stored in the utility like the custom speaker sizes. The chain needs coefficients rather
    // than hertz, so each change designs the filter again.
    table.Integer("Space HPF Custom Freq", "Space HPF Custom Setting", &m_customSpaceHpfHz, 20, 20, 800)
        .Flagged(ControlFlagCustomSetting)
        .Then([this] { DesignCustomSpaceHpf(); });
    // The condition is evaluated when the state is asked for, so it follows later changes of the
    // main technology.
    table.Toggle("NV3D Surround Boost Enable", "NV3D Surround Boost Enable\t", &space.surroundBoost, 0)
        .WithoutEffectWhile([this] { return m_mainTech == kMainTechAmbiraHd; });
}

void Sound3DUtility::AddHeadphoneControls(NvhpGroup& nvhp) {
    const auto modes =
        m_table.Prefixed({{"Cinema", "Cinema", kNvDecoderCinema}, {"Music", "Music", kNvDecoderMusic}});
    ControlTable& table = In(kGroupHeadphone);
    table.Toggle("NVHP NV Decoder Enable", "NV Decoder Enable\t", &nvhp.decoderEnable, 1)
        .Converted(Conversion::kAsIs);
    // This default is no mode, so the chain keeps its own.
    table.Choice("NVHP NV Decoder Mode", "NV Decoder Mode", &nvhp.decoderMode, 0, modes);
    table.Toggle("NVHP VoiceLift Enable", "Voice Lift Enable\t", &nvhp.voiceLiftEnable, 1);
    table.Level("NVHP VoiceLift Level", "Voice Lift Level", &nvhp.voiceLiftLevel, 0.2f);
}

void Sound3DUtility::AddGeqControls(std::int32_t& enable, std::span<float> bandGains,
                                    std::span<const GeqBandName> bandNames, float& inputGain) {
    In(kGroupGeqTone).Toggle("GEQ Enable", "GEQ Enable\t", &enable, 0);
    In(kGroupAdvancedGain).Decibels("GEQ Input Gain", "GEQ Input Gain (dB)", &inputGain, -6, -15, 0);
    // The loop runs over the gains, so bandNames needs at least as many entries, in the same
    // order. Each row keeps the address of its gain, which must therefore outlive the table.
    for (std::size_t band = 0; band < bandGains.size(); ++band) {
        In(kGroupGeqTone).Decibels(bandNames[band].key, bandNames[band].label, &bandGains[band], 0, -15, 15);
    }
}

// The lower limit differs between products; Lumo passes -12. It must not lie above the default of
// -6.
void Sound3DUtility::AddToneControls(ToneGroup& tone, float& inputGain, float minInputGainDb) {
    In(kGroupGeqTone).Toggle("Tone Enable", "Tone Control Enable\t", &tone.enable, 0);
    In(kGroupAdvancedGain)
        .Decibels("Tone Input Gain", "Tone Input Gain (dB)", &inputGain, -6, minInputGainDb, 0);
}

// The high-pass switch has a group of its own, while the equaliser's main switch and bypass gain
// stand in the left channel's group.
void Sound3DUtility::AddCorrectionControls(std::int32_t& hpfEnable, AeqGroup& aeq, float& aeqInputGain) {
    In(kGroupHighPass).Toggle("HPF Enable", "HPF Enable\t", &hpfEnable, 1);
    In(kGroupPeqLeft).Toggle("AEQ Enable", "Active EQ Main Enable\t", &aeq.enable, 1);
    In(kGroupAdvancedGain).Decibels("AEQ Input Gain", "AEQ Input Gain (dB)", &aeqInputGain, -6, -42, 0);
    In(kGroupPeqLeft).Decibels("AEQ Bypass Gain", "AEQ Bypass Gain (dB)", &aeq.bypassGain, -6, -42, 0);
}

void Sound3DUtility::AddVolumeControls(MvolGroup& mvol) {
    In(kGroupMain).Toggle("Master Volume Enable", "Master Volume Enable\t", &mvol.enable, 0);
    In(kGroupVolume).Integer("Master Volume Volume Step", "Volume Step", &mvol.volumeStep, 25, 0, 100);
    In(kGroupVolume).Integer("Master Volume L/R Balance", "L/R Balance", &mvol.balance, 0, -10, 10);
    // The key comes from the product. Lumo's wrapper hides this row by the same text, so a new key
    // has to be entered there too.
    In(kGroupVolume).Toggle(m_product.muteKey, "Mute", &mvol.mute, 0);
}

void Sound3DUtility::AddLimiterControls(LimiterWords& limiter, float& outputLevel) {
    In(kGroupLimiter).Toggle("Hard Limiter Enable", "Hard Limiter Enable\t", &limiter.enable, 1);
    In(kGroupLimiter)
        .Decibels("Hard Limiter Output Gain", "Output Gain (dB)", &limiter.outputGain, 0, -42, 12);
    // Key and label do not use the same word: the key says "Offset", the label "Level". In Lumo
    // the label "HL Boost Offset (dB)" belongs to the key "Hard Limiter Boost Gain", which writes
    // something else, so tell the rows apart by key.
    In(kGroupAdvancedGain)
        .Decibels("Hard Limiter Boost Offset", "HL Boost Level (dB)", &outputLevel, 0, -42, 30);
}

}  // namespace orv
