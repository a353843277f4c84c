// The Kiva 3D utility as a host sees it.
#pragma once

#include "kiva/ORVKS3DUtility.h"
#include "sound3d/Sound3DWrapper.h"

namespace orv {

class ORVKS3D2Utility final : public Sound3DWrapper {
public:
    // Wrap belongs in the body: the base is constructed before m_utility, so the inner utility
    // does not exist yet while the base constructor runs.
    ORVKS3D2Utility() : Sound3DWrapper(kProduct) { Wrap(m_utility); }

private:
    // These keys carry no prefix and must match the spelling that the inner utility registers, as
    // with "Bass Gain" and "ZAPHD Apex Level".
    static constexpr std::string_view kHiddenKeys[] = {
        "ZAPHD Apex Level",    "Bass Gain",           "Treble Gain",
        "Vocaro Clarity Gain", "Vocaro Process Gain", "Master Volume Output Mute Enable"};
    static constexpr std::string_view kVoiceLiftLevelKeys[] = {"ZAPHD Apex Level"};
    static constexpr WrapperProduct kProduct{
        .name = ORVKS3DUtility::kName,
        .shortName = ORVKS3DUtility::kShortName,
        .innerPrefix = ORVKS3DUtility::kKeyPrefix,
        .ownPrefix = ORVKS3DUtility::kKeyPrefix,
        .hiddenKeys = kHiddenKeys,
        .voiceLiftEnableKeys = {},
        .voiceLiftLevelKeys = kVoiceLiftLevelKeys,
    };

    ORVKS3DUtility m_utility;
};

}  // namespace orv
