// A decoded clip on the audio device: one OpenAL buffer of 16-bit samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class wkSoundBuffer {
public:
    // Decodes the file with libsndfile; a positional sound is mixed down to one channel, since only
    // those are placed in the world. Null, with `error` set, when the file cannot be decoded.
    static std::shared_ptr<wkSoundBuffer> Load(const std::filesystem::path& file, bool mono,
                                               std::string& error);

    ~wkSoundBuffer();
    wkSoundBuffer(const wkSoundBuffer&) = delete;
    wkSoundBuffer& operator=(const wkSoundBuffer&) = delete;

    uint32_t Id() const { return id; }
    double Length() const { return seconds; }

private:
    wkSoundBuffer(uint32_t id, double seconds) : id(id), seconds(seconds) {}

    uint32_t id;
    double seconds;
};
