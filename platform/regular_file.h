// Opens files whose paths come from outside, where a pipe or a device could make a read wait for ever.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

namespace orv {

enum class FileAccess { kRead, kReplace };

struct RegularFile {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, Closer> stream;
    std::uint64_t bytes = 0;  ///< The size it had when it was opened.
};

/// Opens in binary mode, without waiting and without locking others out. The stream is null when
/// that fails, or when the path names anything but a regular file.
RegularFile openRegularFile(const char* path, FileAccess access) noexcept;

}  // namespace orv
