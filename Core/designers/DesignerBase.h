// What the designers have in common: a table of controls, the dialogue with their client, and the
// choice of coefficient format.
#pragma once

#include <span>
#include <vector>

#include "framework/IORVTechUtilityDesigner.h"

namespace orv {

// The `format` argument of `Design`.
inline constexpr std::uint16_t kDesignFloat = 0x0101;
inline constexpr std::uint16_t kDesignFixedPoint = 0x0100;

enum class CoefFormat { kFloat32, kFixed32, kFixed24, kFixed16 };

class DesignerBase : public IORVTechUtilityDesigner {
public:
    void SetClient(IORVTechUtilityDesignerClient* client) final { m_client = client; }

    /// `kUtilityUnsupported` for an unknown format, `kUtilityOutOfRange` for a short buffer.
    UtilityStatus Design(std::uint32_t bits, std::uint16_t format, std::uint32_t sampleRate, void* out,
                         std::uint32_t* ioSize) override;

    std::int32_t GetControlCount() final { return static_cast<std::int32_t>(m_controls.size()); }
    UtilityStatus GetControlAttribute(std::int32_t local, std::int32_t attribute, ControlValue* out) final;
    UtilityStatus GetEnumItem(std::int32_t local, std::int32_t item, EnumItem* out) final;
    /// Stores any value; `Design` works from the nearest that gives a stable filter.
    UtilityStatus SetControl(std::int32_t local, const ControlValue* value) final;
    UtilityStatus GetControl(std::int32_t local, ControlValue* out) final;
    void ResetToDefaults() final;

protected:
    /// `indexBeyondStatus` answers an index past the last control.
    DesignerBase(std::vector<ControlDescriptor> controls, UtilityStatus indexBeyondStatus)
        : m_controls(std::move(controls)), m_indexBeyondStatus(indexBeyondStatus) {}

    // These two only ever see the index of a control.
    virtual void Store(std::int32_t local, const ControlValue& value) = 0;
    [[nodiscard]] virtual ControlValue Load(std::int32_t local) const = 0;

    /// The number of sections that a coefficient block has room for.
    [[nodiscard]] virtual int BlockSections() const = 0;

    /// `block` is the caller's whole buffer, which may be longer than needed.
    virtual UtilityStatus DesignFloat(int sampleRate, std::span<float> block) = 0;
    virtual UtilityStatus DesignFixedPoint(CoefFormat format, int sampleRate, void* out, void* work) = 0;

private:
    [[nodiscard]] UtilityStatus CheckIndex(std::int32_t local) const;

    std::vector<ControlDescriptor> m_controls;
    UtilityStatus m_indexBeyondStatus;
    IORVTechUtilityDesignerClient* m_client = nullptr;
};

}  // namespace orv
