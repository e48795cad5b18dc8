// A sound file read a stretch at a time with libsndfile, for clips too long to hold decoded.
#pragma once

#include "wkPcmSource.h"

#include <filesystem>
#include <memory>
#include <string>

struct sf_private_tag;

class wkSndFileSource final : public wkPcmSource {
public:
    // Null, with `error` set, when the file cannot be decoded or has more than two channels.
    static std::unique_ptr<wkSndFileSource> Open(const std::filesystem::path& file, std::string& error);
    // The seconds in a file, or none when it cannot be read; reads only its header.
    static double SecondsIn(const std::filesystem::path& file);
    ~wkSndFileSource() override;
    wkSndFileSource(const wkSndFileSource&) = delete;
    wkSndFileSource& operator=(const wkSndFileSource&) = delete;

    uint32_t Channels() const override { return channels; }
    uint32_t Rate() const override { return rate; }
    double Length() const override { return seconds; }
    uint32_t Read(int16_t* out, uint32_t frames) override;
    bool Seek(double seconds) override;

private:
    wkSndFileSource() = default;

    sf_private_tag* file = nullptr;
    uint32_t channels = 0;
    uint32_t rate = 0;
    int64_t frames = 0;
    double seconds = 0.0;
};
