#include "rooms/reading.h"

#include "regular_file.h"

namespace orv {

VynStatus readFileImage(const char* path, std::size_t maxBytes, FileImage& image) {
    const RegularFile file = openRegularFile(path, FileAccess::kRead);
    if (!file.stream) return VYN_ERR_OPEN_FAILED;
    if (file.bytes > maxBytes) return VYN_ERR_MEMORY_SIZE;

    image.resize(static_cast<std::size_t>(file.bytes));
    const bool whole = image.empty() || std::fread(image.data(), image.size(), 1, file.stream.get()) == 1;
    return whole ? VYN_OK : VYN_ERR_MEMORY_SIZE;
}

}  // namespace orv
