/*
 * Gives the tests byte strings that can be joined, whole-file reading and writing, and a temporary
 * directory that is removed with its object.
 */
#include "support/files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orv::test {

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> content) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(content.data()), std::ssize(content));
    // A failed open or write leaves the stream in a failed state, which this reports after pushing
    // out buffered bytes.
    if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

TempDirectory::TempDirectory() {
    std::random_device random;
    do {
        // Creation returns false if the directory exists, and another number is tried.
        m_path = std::filesystem::temp_directory_path() / "orvtech-test-";
        m_path += std::to_string(random());
    } while (!std::filesystem::create_directory(m_path));
}

TempDirectory::~TempDirectory() {
    // With an error code, removal reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace orv::test
