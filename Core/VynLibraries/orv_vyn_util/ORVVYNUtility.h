// The utility of the headphone technology. It renders nothing: it turns each control change into a
// parameter of the engine or of the room-model layer, and logs the outcome.
//
// A control reads back the last value set, whether or not the engine took it, and most read -1 until
// then. The utility's mutex also serves its process.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/ORVAPOUtils.h"
#include "framework/ORVTechUtility.h"
#include "rooms/call_table.h"
#include "timed_mutex.h"

namespace orv {

class ORVVYNUtility : public ORVTechUtility {
public:
    /// Fills in the table's functions. Its instance is the owner's to supply.
    explicit ORVVYNUtility(VynSdkCallTable* callTable);

    TimedMutex& Mutex() { return m_mutex; }

    // For the process, which holds the mutex when it calls them.
    void SetStreamFormat(std::int32_t channels, std::int32_t sampleRate);
    [[nodiscard]] std::int32_t Channels() const { return m_channels; }
    [[nodiscard]] bool RemapsChannels() const { return m_remapChannels != 0; }
    /// A reset of the engine's settings would make a disabled technology render again. The downmix
    /// mode that this sends again is logged at `where`.
    void KeepDisabledAfterReset(const SourceLocation& where);

protected:
    UtilityStatus MyInit(std::int32_t sampleRate, bool* changed) override;
    UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) override;
    UtilityStatus MySetControl(std::int32_t index, const ControlValue* value, bool* changed) override;
    UtilityStatus MyGetControl(std::int32_t index, ControlValue* out) override;

private:
    struct Control {
        ControlDescriptor descriptor;
        UtilityStatus (ORVVYNUtility::*set)(const Control& control, const ControlValue& value);
        std::int32_t ORVVYNUtility::*member;  ///< Null for the text control.
        VynParamId target = 0;
        const char* nameInLog = "";
    };

    static std::span<const Control> Controls();
    void AddProcessInfo();

    UtilityStatus SetEnable(const Control& control, const ControlValue& value);
    UtilityStatus SetRoom(const Control& control, const ControlValue& value);
    UtilityStatus SetFile(const Control& control, const ControlValue& value);
    UtilityStatus SetParameter(const Control& control, const ControlValue& value);
    UtilityStatus SetSuperStereo(const Control& control, const ControlValue& value);
    UtilityStatus SetDownmix(const Control& control, const ControlValue& value);
    UtilityStatus SetRemap(const Control& control, const ControlValue& value);
    UtilityStatus SendDownmixMode(const SourceLocation& where);

    [[nodiscard]] void* EngineInLog() const { return m_callTable->instance; }

    std::int32_t m_sampleRate = 48000;
    std::int32_t m_multiChRoomId = -1;
    std::int32_t m_stereoRoomId = -1;
    std::string m_zelcsFile;
    std::int32_t m_gain = -1;
    std::int32_t m_headphone_eq_id = -1;
    std::int32_t m_superstereo = -1;
    std::int32_t m_bypasshpeq = -1;
    std::int32_t m_bypassconvol = -1;
    std::int32_t m_bypassreverb = -1;
    std::int32_t m_downmix = 0;
    std::int32_t m_limiter = -1;
    std::int32_t m_remapChannels = 1;
    std::int32_t m_channels = 0;
    std::int32_t m_process_enable = 1;  ///< 0 or 1.
    VynSdkCallTable* m_callTable;
    TimedMutex m_mutex;
};

}  // namespace orv
