// Sound files, streamed as interleaved floats. Failures throw, with a message for the user.
#pragma once

#include <sndfile.h>

#include <memory>
#include <string>

namespace orvhost {

using FileHandle = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

class InputFile {
public:
    explicit InputFile(const std::string& path);

    [[nodiscard]] const SF_INFO& info() const { return m_info; }

    /// Returns the frames read: fewer than asked at the end of the file.
    int read(float* samples, int frames);

private:
    std::string m_path;
    SF_INFO m_info{};
    FileHandle m_file;
};

/// A float WAV file that takes its name only once it is complete.
class OutputFile {
public:
    OutputFile(const std::string& path, int channels, int sampleRate);
    ~OutputFile();

    void write(const float* samples, int frames);
    void finish();

private:
    std::string m_path;
    std::string m_draftPath;
    FileHandle m_file{nullptr, sf_close};
};

}  // namespace orvhost
