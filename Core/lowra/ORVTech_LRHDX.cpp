/*
 * Creates the bass process by name and hands one instance's running gains to another through a
 * byte buffer, sized by a first GetState call.
 */
#include "lowra/ORVTech_LRHDX.h"

#include <cstddef>
#include <vector>

#include "framework/Factory.h"

namespace orv {

// A null `other` or one of another class gives false and changes nothing.
bool ORVTech_LRHDX::CopyStateFrom(IORVDSP* other) {
    auto* source = dynamic_cast<ORVTech_LRHDX*>(other);
    return source && FalseOnException([&] {
               std::uint32_t size = 0;
               source->m_lowra.GetState(nullptr, &size);
               std::vector<std::byte> state(size);
               source->m_lowra.GetState(state.data(), &size);
               m_lowra.SetState(state.data(), size);
               return true;
           });
}

bool ORVTechCreateLRHDX(const char* name, IORVDSP** out) { return CreateIfNamed<ORVTech_LRHDX>(name, out); }

}  // namespace orv
