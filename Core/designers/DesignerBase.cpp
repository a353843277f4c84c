/*
 * Validates requests for filter coefficients and for the controls that shape them, leaving the
 * design itself to DesignFloat and DesignFixedPoint. A caller first asks Design for the size with
 * a null buffer, then calls again with one. Control changes are stored and then announced to the
 * client, if there is one.
 */
#include "designers/DesignerBase.h"

#include <optional>

#include "orv_design/fixed_point.h"

namespace orv {
namespace {

std::optional<CoefFormat> FindFormat(std::uint32_t bits, std::uint16_t format) {
    if (format == kDesignFloat && bits == 32) return CoefFormat::kFloat32;
    if (format == kDesignFixedPoint && bits == 32) return CoefFormat::kFixed32;
    if (format == kDesignFixedPoint && bits == 24) return CoefFormat::kFixed24;
    if (format == kDesignFixedPoint && bits == 16) return CoefFormat::kFixed16;
    return std::nullopt;
}

std::uint32_t BlockBytes(CoefFormat format, int sections) {
    if (sections == 0) return 0;
    if (format == CoefFormat::kFloat32) return cascadeFloats(sections) * sizeof(float);
    // 24-bit coefficients also occupy 32-bit words; only the 16-bit format uses the smaller size.
    const std::size_t wordBytes =
        format == CoefFormat::kFixed16 ? sizeof(std::int16_t) : sizeof(std::int32_t);
    return FixedBiquadCascade::words(sections) * wordBytes;
}

}  // namespace

UtilityStatus DesignerBase::Design(std::uint32_t bits, std::uint16_t format, std::uint32_t sampleRate,
                                   void* out, std::uint32_t* ioSize) {
    const std::optional<CoefFormat> coefFormat = FindFormat(bits, format);
    if (!coefFormat) return kUtilityUnsupported;

    const std::uint32_t bytes = BlockBytes(*coefFormat, BlockSections());
    if (!out) *ioSize = bytes;
    // With no sections there is nothing to design, so a call with a buffer succeeds and leaves
    // both the buffer and `*ioSize` untouched.
    if (!out || bytes == 0) return kUtilityOk;
    if (*ioSize < bytes) return kUtilityOutOfRange;

    const auto rate = static_cast<int>(sampleRate);
    if (coefFormat == CoefFormat::kFloat32) {
        // The span covers the whole buffer, not just the bytes needed: 100 bytes give 25 floats.
        return DesignFloat(rate, {static_cast<float*>(out), *ioSize / sizeof(float)});
    }
    std::vector<std::byte> work(FixedBiquadCascade::workBytes(BlockSections()));
    return DesignFixedPoint(*coefFormat, rate, out, work.data());
}

UtilityStatus DesignerBase::GetControlAttribute(std::int32_t local, std::int32_t attribute,
                                                ControlValue* out) {
    // Relies on kUtilityOk being zero, and must precede the access to m_controls.
    if (const UtilityStatus status = CheckIndex(local)) return status;
    if (const UtilityStatus status = m_controls[local].GetAttribute(attribute, out)) return status;
    // The client comes last, so it can alter the control's own answer.
    if (m_client) m_client->AdjustDesignerAttribute(this, local, attribute, out);
    return kUtilityOk;
}

UtilityStatus DesignerBase::GetEnumItem(std::int32_t local, std::int32_t item, EnumItem* out) {
    if (const UtilityStatus status = CheckIndex(local)) return status;
    return m_controls[local].GetItem(item, out);
}

UtilityStatus DesignerBase::SetControl(std::int32_t local, const ControlValue* value) {
    if (const UtilityStatus status = CheckIndex(local)) return status;
    Store(local, *value);
    // Announced after the store, so a client that reads the control back sees the new value.
    if (m_client) m_client->OnDesignerChanged(this);
    return kUtilityOk;
}

UtilityStatus DesignerBase::GetControl(std::int32_t local, ControlValue* out) {
    if (const UtilityStatus status = CheckIndex(local)) return status;
    *out = Load(local);
    return kUtilityOk;
}

void DesignerBase::ResetToDefaults() {
    for (std::int32_t local = 0; local < GetControlCount(); ++local) {
        ControlValue defaultValue;
        // Asking through GetControlAttribute lets the client's adjustments apply to defaults too.
        // A control without a default keeps its value.
        if (GetControlAttribute(local, AttrDefault, &defaultValue) == kUtilityOk) {
            SetControl(local, &defaultValue);
        }
    }
}

UtilityStatus DesignerBase::CheckIndex(std::int32_t local) const {
    if (local < 0) return kUtilityUnsupported;
    // An index past the end answers with a configurable status, a negative one does not.
    return local < std::ssize(m_controls) ? kUtilityOk : m_indexBeyondStatus;
}

}  // namespace orv
