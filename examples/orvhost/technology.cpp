/*
 * Loads liborvtech.so on first use and keeps each process it creates in an owning pointer that
 * hands it back to the library's destroy function. A setting travels as text: set splits it, finds
 * the key among the controls that the process reports, and setValue passes it on as a string or as
 * a checked number. Failures become exceptions, and describeValues supplies both the listing and
 * the hint for a refused value.
 */
#include "technology.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace orvhost {
namespace {

// The caller names the function type, which dlsym cannot check. The handle is not closed, so the
// returned pointers stay valid. When dlopen fails, dlsym is skipped and dlerror tells why the
// library did not load.
template <class Function>
Function* exported(const char* name) {
    static void* const library = dlopen("liborvtech.so", RTLD_NOW);
    void* const function = library ? dlsym(library, name) : nullptr;
    if (!function) throw std::runtime_error(dlerror());
    return reinterpret_cast<Function*>(function);
}

// The caller owns the result and must give it to ORVTechDestroyProcess.
IORVDSP* create(const std::string& name) {
    IORVDSP* process = nullptr;
    if (!exported<decltype(ORVTechCreateProcess)>("ORVTechCreateProcess")(name.c_str(), &process)) {
        throw std::runtime_error("no technology is called \"" + name + "\"; see \"orvhost list\"");
    }
    return process;
}

/// A descriptor does not say that a control takes a text, and this is the only one that does.
bool takesText(const HostControlDescriptor& control) {
    return std::string_view(control.key) == "VYN-ZELCS File";
}

bool setValue(IORVDSP& process, const HostControlDescriptor& control, const std::string& value) {
    if (control.kind == ControlKindEnum || takesText(control)) {
        return process.SetControlString(control.key, value.c_str());
    }
    // The library ignores some values that are out of range, and a user should hear about those.
    int32_t number = 0;
    const char* const end = value.data() + value.size();
    // The whole text must be a number: "12dB" stops at the d, short of end, and is refused. So are
    // an empty text, "+3" and anything beyond 32 bits.
    const auto parsed = std::from_chars(value.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end && number >= control.min && number <= control.max &&
           process.SetControlInt(control.key, number);
}

}  // namespace

std::vector<std::string> technologyNames() {
    std::vector<std::string> names;
    // Without captures the lambda converts to a plain function pointer, so the vector travels
    // through the void pointer.
    const auto collect = [](const char* name, void* list) {
        static_cast<decltype(names)*>(list)->emplace_back(name);
    };
    exported<decltype(ORVTechEnumProcesses)>("ORVTechEnumProcesses")(collect, &names);
    return names;
}

Technology::Technology(const std::string& name)
    : m_process(create(name), exported<decltype(ORVTechDestroyProcess)>("ORVTechDestroyProcess")) {}

// The span refers to the library's own array; nothing is copied.
std::span<const HostControlDescriptor> Technology::controls() const {
    const HostControlDescriptor* first = nullptr;
    const int32_t count = m_process->GetControls(&first);
    return {first, static_cast<std::size_t>(count)};
}

void Technology::set(const std::string& setting) {
    // The first equals sign splits, so a value may contain more of them: "A=b=c" sets A to "b=c".
    const std::size_t equals = setting.find('=');
    if (equals == std::string::npos) throw std::runtime_error("\"" + setting + "\" is not KEY=VALUE");
    const std::string key = setting.substr(0, equals);
    const std::string value = setting.substr(equals + 1);

    const auto all = controls();
    const auto control =
        std::find_if(all.begin(), all.end(), [&](const auto& each) { return each.key == key; });
    if (control == all.end()) {
        throw std::runtime_error("no control is called \"" + key + "\"; see \"orvhost controls\"");
    }
    if (!setValue(*m_process, *control, value)) {
        throw std::runtime_error("\"" + key + "\" refused \"" + value + "\" (" + describeValues(*control) +
                                 ")");
    }
}

std::string describeValues(const HostControlDescriptor& control) {
    // Tested first, since the kind would lead to a list of items or a range of numbers.
    if (takesText(control)) return "a path";
    if (control.kind == ControlKindEnum) {
        std::string items;
        for (int32_t i = 0; i < control.itemCount; ++i) {
            items.append(i == 0 ? "one of " : ", ").append(control.itemKeys[i]);
            if (i == control.defaultValue) items += " (default)";
        }
        return items;
    }
    std::string range = std::to_string(control.min) + " to " + std::to_string(control.max);
    if (control.kind == ControlKindPercent) range += " %";
    if (control.kind == ControlKindFraction) {
        range += " in units of 1/" + std::to_string(std::lround(control.scale));
    }
    return range + ", default " + std::to_string(control.defaultValue);
}

}  // namespace orvhost
