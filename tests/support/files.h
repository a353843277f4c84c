// Files for tests that need a path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orv::test {

using Bytes = std::vector<std::uint8_t>;

// Bytes is an alias of a standard vector, so argument-dependent lookup does not find this
// operator; code outside orv::test needs a using declaration for it.
Bytes operator+(Bytes first, const Bytes& second);

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> content);
std::string readFile(const std::filesystem::path& path);

/// A fresh directory that is removed with all that it holds.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    // A copy would remove the same directory a second time, or while the other still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class TempFile {
public:
    explicit TempFile(std::span<const std::uint8_t> content = {}) { write(content); }

    void write(std::span<const std::uint8_t> content) const { writeFile(m_path, content); }
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    TempDirectory m_directory;
    // Must stay declared after m_directory: members are initialised in order of declaration, and
    // this one reads the directory's path.
    std::string m_path = (m_directory.path() / "file").string();
};

}  // namespace orv::test
