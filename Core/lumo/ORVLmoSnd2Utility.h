// The Lumo 3D utility as a host sees it.
#pragma once

#include "lumo/ORVLmoSnd3DUtility.h"
#include "sound3d/Sound3DWrapper.h"

namespace orv {

// Presents the Lumo 3D utility that it owns under another name and key prefix. kProduct tells the
// wrapper which inner controls to hide and which ones its voice lift uses; the state calls go
// straight to the inner utility.
class ORVLmoSnd2Utility final : public Sound3DWrapper {
public:
    // The base is built before m_utility, so Wrap is called from the body, where the member
    // already exists.
    ORVLmoSnd2Utility() : Sound3DWrapper(kProduct) { Wrap(m_utility); }

    virtual void GetState(void* state) { m_utility.GetState(state); }
    virtual void SetState(const void* state) { m_utility.SetState(state); }

private:
    static constexpr std::string_view kHiddenKeys[] = {"Apex Level",           "Tone Bass Gain",
                                                       "Tone Treble Gain",     "Vocaro Clarity Level",
                                                       "Vocaro Process Level", "Master Volume Output Mute"};
    static constexpr std::string_view kVoiceLiftEnableKeys[] = {"ZAPHDX Apex Enable"};
    static constexpr std::string_view kVoiceLiftLevelKeys[] = {"Apex Level", "ZAPHDX Apex Level"};
    static constexpr WrapperProduct kProduct{
        .name = "ORV Lumo Sound",
        .shortName = "LmoSnd",
        .innerPrefix = ORVLmoSnd3DUtility::kKeyPrefix,
        .ownPrefix = "LMOSND-",
        .hiddenKeys = kHiddenKeys,
        .voiceLiftEnableKeys = kVoiceLiftEnableKeys,
        .voiceLiftLevelKeys = kVoiceLiftLevelKeys,
    };

    ORVLmoSnd3DUtility m_utility;
};

}  // namespace orv
