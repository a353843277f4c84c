// The base of every utility. It stores the control table and the process information, routes each
// control to the subclass or to one of its designers, and owns the memory of the DSP objects.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "framework/IORVTechUtility.h"
#include "framework/IORVTechUtilityDesigner.h"
#include "orv_common/version.h"

namespace orv {

struct ProcessInfo {
    ORVUtilString name;
    ORVUtilString shortName;
    ORVUtilString techVersion;
    ORVUtilString libVersion;
    std::int32_t inputChannels = 0;
    std::int32_t outputChannels = 0;
    std::int32_t reserved7 = 0;
    std::int32_t blockSize = 0;
    std::int32_t internalBlockSize = 0;
    std::int32_t reserved11 = 0;
};

/// Four version bytes in the dotted form that `ProcessInfo` holds.
ORVUtilString VersionText(VersionGetter getVersion);

struct DesignerRange {
    std::int32_t endIndex;  ///< Designer controls up to and including this designer's.
    IORVTechUtilityDesigner* designer;
};

/// The utility's own controls take the indices from 0; those of its designers follow in order.
class ORVTechUtility : public IORVTechUtility {
public:
    ORVTechUtility(const ORVTechUtility&) = delete;
    ORVTechUtility& operator=(const ORVTechUtility&) = delete;

    bool GetInfo(std::int32_t id, ControlValue* out) final { return FindInfo(id, out); }
    bool GetSampleRate(std::int32_t position, std::uint32_t* out) final;
    bool GetFormat(std::int32_t position, SampleFormat* out) final;
    void SetBlockSize(std::uint32_t* blockSize) final;
    UtilityStatus Init(std::int32_t sampleRate, bool* changed) final { return MyInit(sampleRate, changed); }
    UtilityStatus Process(const AudioBuffer* in, AudioBuffer* out) final { return MyProcess(in, out); }
    void ResetToDefaults() override;

    std::int32_t GetControlCount() final;
    UtilityStatus GetControlAttribute(std::int32_t index, std::int32_t attribute, ControlValue* out) final;
    UtilityStatus GetEnumItem(std::int32_t index, std::int32_t item, EnumItem* out) final;
    UtilityStatus SetControl(std::int32_t index, const ControlValue* value, bool* changed) final;
    UtilityStatus GetControl(std::int32_t index, ControlValue* out) final;
    std::int32_t GetControlState(std::int32_t index) final { return MyGetControlState(index); }
    bool Reserved14(std::int32_t first, std::int32_t second, std::int32_t third) final {
        return MyReserved14(first, second, third);
    }
    bool GetGroupName(std::int32_t group, char* out) final { return MyGetGroupName(group, out); }

protected:
    ORVTechUtility() = default;

    virtual UtilityStatus MyInit(std::int32_t sampleRate, bool* changed) = 0;
    virtual UtilityStatus MyProcess(const AudioBuffer* in, AudioBuffer* out) = 0;
    /// `index` is always that of an own control here.
    virtual UtilityStatus MySetControl(std::int32_t index, const ControlValue* value, bool* changed) = 0;
    virtual UtilityStatus MyGetControl(std::int32_t index, ControlValue* out) = 0;
    virtual void MySetBlockSize(std::uint32_t* /*blockSize*/) {}
    virtual void MyResetToDefaults() {}
    virtual std::int32_t MyGetControlState(std::int32_t /*index*/) { return kControlActive; }
    virtual bool MyReserved14(std::int32_t, std::int32_t, std::int32_t) { return false; }
    virtual bool MyGetGroupName(std::int32_t /*group*/, char* /*out*/) { return false; }

    /// Also makes `blockSize` the current block size.
    void SetProcessInfo(const ProcessInfo& info);
    void SetCurrentBlockSize(std::int32_t frames) { m_info[InfoCurrentBlockSize] = frames; }
    void AddSampleRate(std::uint32_t rate) { m_sampleRates.push_back(rate); }
    void AddFormat(const SampleFormat& format) { m_formats.push_back(format); }
    /// Any format is supported while none is listed.
    [[nodiscard]] bool IsFormatSupported(const SampleFormat& format) const;

    /// Copies the whole table of own controls. `describe` finds the descriptor in a row that also
    /// says where the control's value goes.
    template <class Table, class Describe = std::identity>
    void AddControls(const Table& table, Describe describe = {}) {
        m_controls.clear();
        m_controls.reserve(std::size(table));
        for (const auto& row : table) m_controls.push_back(std::invoke(describe, row));
    }

    /// Appends a designer's controls. The subclass keeps the designer and is its client.
    void AddDesigner(IORVTechUtilityDesigner& designer);

    /// The `DspAllocator` of this utility, whose `user` is `AllocatorUser()`. Blocks last as long as the
    /// utility.
    static void* AllocCallback(std::uint32_t size, std::uint32_t reserved, void* user) noexcept;
    void* AllocatorUser() { return this; }

    bool FindControlValue(std::int32_t index, std::int32_t attribute, ControlValue* out) const;
    bool FindEnumItem(std::int32_t index, std::int32_t item, EnumItem* out) const;
    bool FindInfo(std::int32_t id, ControlValue* out) const;

private:
    struct DesignerControl {
        IORVTechUtilityDesigner* designer;  ///< Null when the index names no designer's control.
        std::int32_t local;
    };

    [[nodiscard]] std::int32_t OwnControlCount() const {
        return static_cast<std::int32_t>(m_controls.size());
    }
    [[nodiscard]] std::int32_t DesignerControlCount() const;
    [[nodiscard]] bool IsOwnControl(std::int32_t index) const {
        return index >= 0 && index < OwnControlCount();
    }
    [[nodiscard]] DesignerControl FindDesignerControl(std::int32_t index) const;

    std::vector<ControlDescriptor> m_controls;
    std::map<std::int32_t, ControlValue> m_info;
    std::vector<std::uint32_t> m_sampleRates;
    std::vector<SampleFormat> m_formats;
    std::vector<std::vector<std::byte>> m_dspBlocks;
    std::vector<DesignerRange> m_designers;
};

}  // namespace orv
