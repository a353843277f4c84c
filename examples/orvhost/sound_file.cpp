/*
 * Reads and writes sound files through libsndfile and turns its errors into exceptions. Output
 * goes to a draft beside the target, and finish closes it and renames it. Without a finish, the
 * destructor deletes the draft, so a failed run leaves an existing target as it was.
 */
#include "sound_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace orvhost {
namespace {

std::runtime_error failure(const char* verb, const std::string& path, const char* reason) {
    return std::runtime_error(std::string("cannot ") + verb + " " + path + ": " + reason);
}

}  // namespace

// m_info is declared before m_file, so it is cleared first and then filled by sf_open.
InputFile::InputFile(const std::string& path)
    : m_path(path), m_file(sf_open(path.c_str(), SFM_READ, &m_info), sf_close) {
    if (!m_file) throw failure("read", path, sf_strerror(nullptr));
}

int InputFile::read(float* samples, int frames) {
    const sf_count_t count = sf_readf_float(m_file.get(), samples, frames);
    // A short count alone could also be the end of the file.
    if (sf_error(m_file.get())) throw failure("read", m_path, sf_strerror(m_file.get()));
    return static_cast<int>(count);
}

OutputFile::OutputFile(const std::string& path, int channels, int sampleRate)
    : m_path(path), m_draftPath(path + ".partial-" + std::to_string(getpid())) {
    // The rename in finish would replace a device or pipe with a file.
    if (std::filesystem::exists(path) && !std::filesystem::is_regular_file(path)) {
        throw failure("write", path, "it is not a regular file");
    }
    // A plain WAV file ends at 4 GiB; this format is one until it has to grow past that.
    SF_INFO info{0, sampleRate, channels, SF_FORMAT_RF64 | SF_FORMAT_FLOAT, 0, 0};
    m_file.reset(sf_open(m_draftPath.c_str(), SFM_WRITE, &info));
    if (!m_file) {
        // The destructor does not run for a constructor that throws.
        std::remove(m_draftPath.c_str());
        throw failure("write", path, sf_strerror(nullptr));
    }
    sf_command(m_file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
}

// After a rename there is nothing left under the draft name.
OutputFile::~OutputFile() { std::remove(m_draftPath.c_str()); }

void OutputFile::write(const float* samples, int frames) {
    if (sf_writef_float(m_file.get(), samples, frames) != frames) {
        throw failure("write", m_path, sf_strerror(m_file.get()));
    }
}

void OutputFile::finish() {
    // Released first, so that the handle is not closed twice. Closing can fail too, and then the
    // rename must not happen.
    if (const int error = sf_close(m_file.release())) throw failure("write", m_path, sf_error_number(error));
    std::filesystem::rename(m_draftPath, m_path);
}

}  // namespace orvhost
