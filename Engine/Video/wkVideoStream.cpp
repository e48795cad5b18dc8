/*
 * Plays a decoded video against a clock without a thread of its own: the picture moves only when a
 * caller asks for something. Advance works out the frame due from the time since the anchor, a
 * pair of frame and clock time, and Show has the decoder read up to it. Any jump in the picture
 * must therefore set the anchor anew, and the sound is moved along with it. GetTexture uploads the
 * decoder's pixels on demand.
 */
#include "wkVideoStream.h"

#include "Engine/Graphics/wkGlTexture.h"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

wkVideoStream::wkVideoStream(std::unique_ptr<wkVideoDecoder> decoder, const wkITimer& clock,
                             wkOwned<wkISound> sound)
    : decoder(std::move(decoder)), clock(clock), sound(std::move(sound)) {}

wkVideoStream::~wkVideoStream() {
    // Without the context that made it the texture cannot be freed; that context's end frees it.
    if (texture != 0 && SDL_GL_GetCurrentContext())
        glDeleteTextures(1, &texture);
}

// An unknown length counts as a single frame 0, so the subtraction cannot wrap.
uint32_t wkVideoStream::LastFrame() const {
    const uint32_t count = decoder->FrameCount();
    return count > 0 ? count - 1 : 0;
}

uint32_t wkVideoStream::LoopLast() const {
    if (loopLast < 0)
        return LastFrame();
    return std::min(static_cast<uint32_t>(loopLast), LastFrame());
}

// The first frame is clamped now, the last one only in LoopLast, so a negative `last` keeps
// meaning the video's end: (10, -1) in 100 frames loops 10 to 99.
void wkVideoStream::SetLoopRange(int32_t first, int32_t last) {
    loopFirst = std::min(static_cast<uint32_t>(std::max(first, 0)), LastFrame());
    loopLast = last;
}

void wkVideoStream::Anchor(uint32_t frame) {
    anchorFrame = frame;
    anchorTime = clock.GetTime1();
}

void wkVideoStream::SoundTo(uint32_t frame) {
    if (sound)
        sound->SetPosition(frame / decoder->FramesPerSecond());
}

void wkVideoStream::Play() {
    // Brings the state up to date first: a play that has meanwhile reached its end counts as
    // stopped and can start again.
    Advance();
    if (playing)
        return;
    playing = true;
    Anchor(shown);
    if (sound) {
        sound->Play();
        SoundTo(shown);
    }
}

void wkVideoStream::Stop(int32_t mode) {
    // Must come before `playing` is cleared, as Advance does nothing afterwards and the picture
    // would stay at the last one asked for.
    Advance();
    playing = false;
    if (sound)
        sound->Stop();
    if (mode == StopRewind)
        Show(0);
}

// Leaves `playing` as it is: a running video goes on from the target, a stopped one shows it.
void wkVideoStream::Seek(int32_t frame) {
    const uint32_t target = std::min(static_cast<uint32_t>(std::max(frame, 0)), LastFrame());
    Show(target);
    Anchor(target);
    SoundTo(target);
}

void wkVideoStream::Show(uint32_t frame) {
    decoder->ReadTo(frame);
    // Takes the number from the decoder, which may have stopped short of the frame or passed it.
    shown = static_cast<uint32_t>(std::max<int64_t>(decoder->Current(), 0));
}

void wkVideoStream::Advance() {
    if (!playing)
        return;
    const double elapsed = std::max(clock.GetTime1() - anchorTime, 0.0);
    uint64_t due = anchorFrame + static_cast<uint64_t>(std::floor(elapsed * decoder->FramesPerSecond()));
    const uint32_t last = looping ? LoopLast() : LastFrame();
    // In a loop of 10 to 19, a due frame 23 gives (23 - 10) % 10 = 3, so frame 13. The anchor goes
    // to frame 10, three frames' time ago, and the next call counts on from there. A range that
    // ends before it begins skips this and stops at `last`.
    if (looping && due > last && last >= loopFirst) {
        // Each pass through the loop starts again at its first frame, and so does the sound.
        const uint64_t intoLoop = (due - loopFirst) % (last - loopFirst + 1);
        due = loopFirst + intoLoop;
        anchorFrame = loopFirst;
        anchorTime = clock.GetTime1() - intoLoop / decoder->FramesPerSecond();
        SoundTo(static_cast<uint32_t>(due));
    } else if (due > last || (due == last && !looping)) {
        // A loop's last frame on show is part of the loop, not its end.
        due = last;
        playing = false;
    }
    Show(static_cast<uint32_t>(due));
    if (decoder->Current() < static_cast<int64_t>(due))
        playing = false; // the file ends before its stated length
}

uint32_t wkVideoStream::GetFrame() {
    Advance();
    return shown;
}

// Points into the decoder's own buffer, which the next picture overwrites.
const uint8_t* wkVideoStream::GetPixels() {
    Advance();
    return decoder->Pixels().data();
}

uint32_t wkVideoStream::GetTexture() {
    Advance();
    if (!SDL_GL_GetCurrentContext())
        return 0;
    const auto width = static_cast<GLsizei>(decoder->Width());
    const auto height = static_cast<GLsizei>(decoder->Height());
    // Storage is allocated once, as the picture size never changes; the pixels follow below.
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        wkClampTexture2D(GL_LINEAR, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    // Uploads only when the decoder holds another picture than the texture, so repeated calls
    // within one frame cost no transfer.
    if (uploaded != decoder->Current()) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                        decoder->Pixels().data());
        uploaded = decoder->Current();
    }
    return texture;
}
