#include "framework/ORVTechUtility.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace orv {
namespace {

template <class Entry>
bool ReadEntry(const std::vector<Entry>& list, std::int32_t position, Entry* out) {
    if (position < 0 || position >= std::ssize(list)) return false;
    *out = list[position];
    return true;
}

}  // namespace

ORVUtilString VersionText(VersionGetter getVersion) {
    char text[sizeof "255.255.255.255"];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", getVersion(0), getVersion(1), getVersion(2),
                  getVersion(3));
    return text;
}

bool ORVTechUtility::GetSampleRate(std::int32_t position, std::uint32_t* out) {
    return ReadEntry(m_sampleRates, position, out);
}

bool ORVTechUtility::GetFormat(std::int32_t position, SampleFormat* out) {
    return ReadEntry(m_formats, position, out);
}

void ORVTechUtility::SetBlockSize(std::uint32_t* blockSize) {
    ControlValue current;
    if (FindInfo(InfoCurrentBlockSize, &current) && current.AsInt() != 0) *blockSize = current.AsInt();
    MySetBlockSize(blockSize);
    SetCurrentBlockSize(static_cast<std::int32_t>(*blockSize));
}

void ORVTechUtility::ResetToDefaults() {
    for (std::int32_t index = 0; index < OwnControlCount(); ++index) {
        bool changed = false;
        SetControl(index, &m_controls[index].defaultValue, &changed);
    }
    for (const DesignerRange& range : m_designers) range.designer->ResetToDefaults();
    MyResetToDefaults();
}

std::int32_t ORVTechUtility::GetControlCount() { return OwnControlCount() + DesignerControlCount(); }

UtilityStatus ORVTechUtility::GetControlAttribute(std::int32_t index, std::int32_t attribute,
                                                  ControlValue* out) {
    if (IsOwnControl(index)) {
        return FindControlValue(index, attribute, out) ? kUtilityOk : kUtilityUnsupported;
    }
    const auto [designer, local] = FindDesignerControl(index);
    return designer ? designer->GetControlAttribute(local, attribute, out) : kUtilityOutOfRange;
}

UtilityStatus ORVTechUtility::GetEnumItem(std::int32_t index, std::int32_t item, EnumItem* out) {
    if (IsOwnControl(index)) return FindEnumItem(index, item, out) ? kUtilityOk : kUtilityUnsupported;
    const auto [designer, local] = FindDesignerControl(index);
    return designer ? designer->GetEnumItem(local, item, out) : kUtilityOutOfRange;
}

UtilityStatus ORVTechUtility::SetControl(std::int32_t index, const ControlValue* value, bool* changed) {
    if (IsOwnControl(index)) return MySetControl(index, value, changed);
    const auto [designer, local] = FindDesignerControl(index);
    if (!designer) return kUtilityOutOfRange;
    *changed = false;
    return designer->SetControl(local, value);
}

UtilityStatus ORVTechUtility::GetControl(std::int32_t index, ControlValue* out) {
    if (IsOwnControl(index)) return MyGetControl(index, out);
    const auto [designer, local] = FindDesignerControl(index);
    return designer ? designer->GetControl(local, out) : kUtilityOutOfRange;
}

void ORVTechUtility::SetProcessInfo(const ProcessInfo& info) {
    m_info = {
        {InfoName, ControlValue(info.name)},
        {InfoShortName, ControlValue(info.shortName)},
        {InfoTechVersion, ControlValue(info.techVersion)},
        {InfoLibVersion, ControlValue(info.libVersion)},
        {InfoInputChannels, info.inputChannels},
        {InfoOutputChannels, info.outputChannels},
        {InfoReserved7, info.reserved7},
        {InfoBlockSize, info.blockSize},
        {InfoInternalBlockSize, info.internalBlockSize},
        {InfoCurrentBlockSize, info.blockSize},
        {InfoReserved11, info.reserved11},
    };
}

bool ORVTechUtility::IsFormatSupported(const SampleFormat& format) const {
    return m_formats.empty() || std::find(m_formats.begin(), m_formats.end(), format) != m_formats.end();
}

void ORVTechUtility::AddDesigner(IORVTechUtilityDesigner& designer) {
    m_designers.push_back({DesignerControlCount() + designer.GetControlCount(), &designer});
}

void* ORVTechUtility::AllocCallback(std::uint32_t size, std::uint32_t /*reserved*/, void* user) noexcept {
    try {
        return static_cast<ORVTechUtility*>(user)->m_dspBlocks.emplace_back(size).data();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool ORVTechUtility::FindControlValue(std::int32_t index, std::int32_t attribute, ControlValue* out) const {
    return IsOwnControl(index) && m_controls[index].GetAttribute(attribute, out) == kUtilityOk;
}

bool ORVTechUtility::FindEnumItem(std::int32_t index, std::int32_t item, EnumItem* out) const {
    return IsOwnControl(index) && m_controls[index].GetItem(item, out) == kUtilityOk;
}

bool ORVTechUtility::FindInfo(std::int32_t id, ControlValue* out) const {
    const auto found = m_info.find(id);
    if (found == m_info.end()) return false;
    *out = found->second;
    return true;
}

std::int32_t ORVTechUtility::DesignerControlCount() const {
    return m_designers.empty() ? 0 : m_designers.back().endIndex;
}

ORVTechUtility::DesignerControl ORVTechUtility::FindDesignerControl(std::int32_t index) const {
    std::int32_t first = OwnControlCount();
    for (const DesignerRange& range : m_designers) {
        const std::int32_t end = OwnControlCount() + range.endIndex;
        if (index >= first && index < end) return {range.designer, index - first};
        first = end;
    }
    return {nullptr, 0};
}

}  // namespace orv
