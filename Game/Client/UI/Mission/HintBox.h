// The mission hints: one text of the message catalogue at a time in a small window of the in-game
// layout, with its voice-over, for a time that follows from the text or the voice, then a fade-out.
// Control characters at the end of a text set the time, the fade, a sticky mode that makes later hints
// wait in a queue, and which children of the window show:
//
//     hints.Show("Select your wardens with a left click.$", 60010, "hint_select", false);
//
// A text may end with any of '[', '>', '}', ']', '@', '%', '#', '^', '$' in that order:
//   '$' the hint lasts until its voice-over ends     '^' sticky: it stays, and later hints wait
//   '#' it stays 1,000,000 ms                         '%' it fades in 200 ms instead of 5000
//   '@' children 2 and 3 are hidden                    ']' child 4 is hidden and child 7 shown
//   '}' as ']', and child 9 shown                      '[' child 5 is hidden and child 8 shown
//   '>' child 4 (on to the next hint) shows while hints wait, child 7 once none does
//
// The box tells the server which hints are on screen or waiting, so that a saved game shows them
// again, and how the player closed the last one (client event 16, or 17 for the other way). The voice
// plays on the session's sound channel 1. GameUI makes one per loaded map; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace WK_UI {

class HintBox {
public:
    struct HintEntry {
        int32_t id = 0;
        std::string text; // as received, control characters included
        std::string sound;
    };

    // The client events of a closed hint.
    static constexpr uint8_t kClosedEvent = 16;
    static constexpr uint8_t kClosedAltEvent = 17;

    HintBox() = default;
    HintBox(const HintBox&) = delete;
    HintBox& operator=(const HintBox&) = delete;

    // Shows the hint, or queues it behind a sticky hint that is not released. `fromQueue` when the box
    // itself moves on to its first queued hint. A null text only drops that entry.
    void Show(const char* text, int32_t id, const char* sound, bool fromQueue);
    // The player closed the hint, or its time ran out: the next queued hint, or the box hides.
    void Close(bool alternative);
    // Hides the box and drops the queue without telling the server (the end of the screen fade).
    void Clear();
    // Milliseconds since the hint was shown while the box is visible, else 0.
    uint32_t ShownTime() const;
    // Per frame: the time, the fade, the voice's level and the buttons.
    void Update();
    void SendActiveHints() const;
    // "ReplayHintAudio": the voice-over once more, timed anew.
    void ReplayVoice();

    // The window and all its descendants take the colour, as fill and text.
    static void SetColorRecursive(IWindow* window, uint32_t argb);

    // The window that the layout registered; it becomes the current one at the next Show when the
    // current one is missing or hidden.
    void SetRegisteredWindow(IWindow* window) { registeredWindow = window; }
    IWindow* GetRegisteredWindow() const { return registeredWindow; }
    IWindow* GetCurrentWindow() const { return currentWindow; }
    int32_t GetHintId() const { return hintId; }
    const std::string& GetSoundName() const { return soundName; }
    const std::vector<HintEntry>& GetQueue() const { return queue; }
    bool IsSticky() const { return sticky; }
    bool IsReleased() const { return released; }
    // Units of 100 ms.
    uint32_t GetLength() const { return length; }
    uint32_t GetFadeTime() const { return fadeTime; }

    // Display time units, and the times in ms.
    static constexpr uint32_t kDefaultLength = 10000;
    static constexpr uint32_t kLongLength = 10000;
    static constexpr uint32_t kLengthUnitMs = 100;
    static constexpr uint32_t kDefaultFadeMs = 5000;
    static constexpr uint32_t kShortFadeMs = 200;
    // From this age on a voice-timed hint looks whether its voice has ended.
    static constexpr uint32_t kVoiceCheckMs = 500;

private:
    void ResetFlags();
    // Takes the control characters off the end of the text and applies them.
    std::string StripControls(std::string text);
    void PlayVoice();
    void ShowChildren();
    void StopVoice() const;
    uint8_t Alpha(uint32_t elapsed, uint32_t display, uint32_t total) const;

    IWindow* registeredWindow = nullptr;
    IWindow* currentWindow = nullptr;
    uint32_t shownAt = 0;
    int32_t hintId = 0;
    uint32_t length = kDefaultLength;
    bool voiceTimed = false;
    uint32_t voiceEnd = 0; // ms after showing at which the voice was found ended; 0 not yet
    uint32_t fadeTime = kDefaultFadeMs;
    bool noInfo = false;    // '@'
    bool closeOnly = false; // ']', also '}' and '>'
    bool wide = false;      // '['
    bool sticky = false;    // '^'
    bool released = false;
    bool braced = false;   // '}'
    bool stepping = false; // '>'
    std::string soundName;
    std::vector<HintEntry> queue;
};

} // namespace WK_UI
