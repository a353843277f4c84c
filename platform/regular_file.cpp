/*
 * Opens the path as a descriptor, asks that descriptor whether it is a regular file, and wraps it
 * in a stdio stream if so. Any failure ends in a null stream with the descriptor closed.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {
namespace {

#ifdef _WIN32
constexpr int kOpenFlags = O_BINARY | O_NOINHERIT;
using FileStatus = struct _stati64;
bool query(int descriptor, FileStatus& status) { return _fstati64(descriptor, &status) == 0; }
#else
// O_NONBLOCK makes opening a pipe for reading return at once instead of waiting for a writer.
// O_NOCTTY keeps a terminal from becoming the process's controlling one.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
using FileStatus = struct stat;
bool query(int descriptor, FileStatus& status) { return fstat(descriptor, &status) == 0; }
#endif

constexpr int kReadableAndWritable = 0666;

}  // namespace

RegularFile openRegularFile(const char* path, FileAccess access) noexcept {
    const bool reading = access == FileAccess::kRead;
    const int accessFlags = reading ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
    const int descriptor = open(path, accessFlags | kOpenFlags, kReadableAndWritable);
    if (descriptor < 0) return {};

    // The open file is asked, not the path, which may have come to name something else.
    RegularFile file;
    FileStatus status{};
    if (query(descriptor, status) && S_ISREG(status.st_mode)) {
        file.stream.reset(fdopen(descriptor, reading ? "rb" : "wb"));
        // With kReplace this is 0, because the open has already truncated the file.
        file.bytes = static_cast<std::uint64_t>(status.st_size);
    }
    // A stream closes its descriptor itself. Without one, after a refused file type or a failed
    // fdopen, nothing else would.
    if (!file.stream) close(descriptor);
    return file;
}

}  // namespace orv
