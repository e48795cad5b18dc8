// One open video behind wkIVideoStream: its decoder, its place in time, its loop and its texture.
#pragma once

#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkITimer.h"
#include "Engine/Api/wkIVideoPlayer.h"
#include "Engine/Api/wkOwned.h"

#include "wkVideoDecoder.h"

#include <memory>

class wkVideoStream final : public wkIVideoStream {
public:
    // The clock must outlive the stream; the sound, when given, plays along.
    wkVideoStream(std::unique_ptr<wkVideoDecoder> decoder, const wkITimer& clock, wkOwned<wkISound> sound);
    ~wkVideoStream() override;
    wkVideoStream(const wkVideoStream&) = delete;
    wkVideoStream& operator=(const wkVideoStream&) = delete;

    void Play() override;
    void Stop(int32_t mode) override;
    bool IsPlaying() const override { return playing; }
    void SetLooping(bool on) override { looping = on; }
    void SetLoopRange(int32_t first, int32_t last) override;
    void Seek(int32_t frame) override;
    uint32_t GetFrame() override;
    uint32_t GetFrameCount() const override { return decoder->FrameCount(); }
    double GetFramesPerSecond() const override { return decoder->FramesPerSecond(); }
    uint32_t GetWidth() const override { return decoder->Width(); }
    uint32_t GetHeight() const override { return decoder->Height(); }
    const uint8_t* GetPixels() override;
    uint32_t GetTexture() override;

private:
    uint32_t LastFrame() const;
    uint32_t LoopLast() const;
    // Reads on to the frame that the clock says is due.
    void Advance();
    void Show(uint32_t frame);
    // Plays from this frame, now.
    void Anchor(uint32_t frame);
    void SoundTo(uint32_t frame);

    std::unique_ptr<wkVideoDecoder> decoder;
    const wkITimer& clock;
    wkOwned<wkISound> sound;
    bool playing = false;
    bool looping = false;
    uint32_t loopFirst = 0;
    int32_t loopLast = -1;
    uint32_t shown = 0;
    uint32_t anchorFrame = 0;
    double anchorTime = 0.0;
    uint32_t texture = 0;
    int64_t uploaded = -1;
};
