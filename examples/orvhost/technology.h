// The library as a host meets it: loaded at run time and reached through three functions.
// Failures throw, with a message for the user.
#pragma once

#include <orvtech/orvtech.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvhost {

std::vector<std::string> technologyNames();

/// One process of a technology.
class Technology {
public:
    explicit Technology(const std::string& name);

    IORVDSP* operator->() const { return m_process.get(); }
    [[nodiscard]] std::span<const HostControlDescriptor> controls() const;

    /// Applies a KEY=VALUE text.
    void set(const std::string& setting);

private:
    std::unique_ptr<IORVDSP, decltype(&ORVTechDestroyProcess)> m_process;
};

/// What a control accepts, in words.
std::string describeValues(const HostControlDescriptor& control);

}  // namespace orvhost
