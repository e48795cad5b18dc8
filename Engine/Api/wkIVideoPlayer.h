// Videos: several streams may be open at once, each with its own place, loop range and frame texture.
//
// Frames are counted from 0. A stream plays by the engine clock at the video's own rate; it reads
// its frames as they fall due, when the caller asks for the frame number, the pixels or the texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class wkIVideoStream {
public:
    enum StopMode : int32_t {
        StopHold = 0,   // stays on its present frame
        StopRewind = 1, // goes back to its first frame
    };

    virtual void Play() = 0;
    virtual void Stop(int32_t mode) = 0;
    virtual bool IsPlaying() const = 0;

    // With looping on, playback that reaches the last frame of the loop range goes on from its first.
    virtual void SetLooping(bool looping) = 0;
    // Frames first to last, both included; a last of -1 is the video's last frame.
    virtual void SetLoopRange(int32_t first, int32_t last) = 0;
    // Moves to a frame, kept within the video.
    virtual void Seek(int32_t frame) = 0;
    // The frame on show.
    virtual uint32_t GetFrame() = 0;
    virtual uint32_t GetFrameCount() const = 0;
    virtual double GetFramesPerSecond() const = 0;

    // Pixels of the video.
    virtual uint32_t GetWidth() const = 0;
    virtual uint32_t GetHeight() const = 0;
    // The frame on show as RGBA rows from the top, GetWidth x GetHeight x 4 bytes.
    virtual const uint8_t* GetPixels() = 0;
    // The OpenGL texture of the frame on show, GetWidth x GetHeight, for whoever holds the graphics
    // device's context; 0 when the calling thread holds none.
    virtual uint32_t GetTexture() = 0;

protected:
    virtual ~wkIVideoStream() = default;
};

class wkIVideoPlayer {
public:
    // A stopped stream on frame 0 of the video file (a data path; found by its stem), or null, with one
    // log record that names it, when it is missing or cannot be decoded. An external sound file, when
    // named, plays, stops and seeks with the video through the sound system; without one, so does the
    // video's own audio track, when it has one. Either is in the music's volume group.
    virtual std::shared_ptr<wkIVideoStream> Open(const std::string& video,
                                                 const std::string& externalSound) = 0;

protected:
    virtual ~wkIVideoPlayer() = default;
};
