// A designer keeps a group of filter controls for its utility and turns them into coefficients.
#pragma once

#include <cstdint>

#include "framework/ControlDescriptor.h"

namespace orv {

class IORVTechUtilityDesigner;

/// The utility that owns a designer.
class IORVTechUtilityDesignerClient {
public:
    virtual ~IORVTechUtilityDesignerClient() = default;

    /// May retouch any attribute that the designer is about to report.
    virtual void AdjustDesignerAttribute(IORVTechUtilityDesigner* designer, std::int32_t local,
                                         std::int32_t attribute, ControlValue* value) = 0;
    /// Follows every control change, once the new value is stored.
    virtual void OnDesignerChanged(IORVTechUtilityDesigner* designer) = 0;
};

/// `local` counts the designer's own controls from 0.
class IORVTechUtilityDesigner {
public:
    virtual ~IORVTechUtilityDesigner() = default;

    virtual void SetClient(IORVTechUtilityDesignerClient* client) = 0;

    /// Writes the coefficient block into `*ioSize` bytes at `out`, or for a null `out` reports its
    /// size. `format` holds a `SampleFormat`'s isFloat in its low byte and its flag in the high one.
    virtual UtilityStatus Design(std::uint32_t bits, std::uint16_t format, std::uint32_t sampleRate,
                                 void* out, std::uint32_t* ioSize) = 0;

    virtual std::int32_t GetControlCount() = 0;
    virtual UtilityStatus GetControlAttribute(std::int32_t local, std::int32_t attribute,
                                              ControlValue* out) = 0;
    virtual UtilityStatus GetEnumItem(std::int32_t local, std::int32_t item, EnumItem* out) = 0;
    virtual UtilityStatus SetControl(std::int32_t local, const ControlValue* value) = 0;
    virtual UtilityStatus GetControl(std::int32_t local, ControlValue* out) = 0;
    virtual void ResetToDefaults() = 0;
};

}  // namespace orv
