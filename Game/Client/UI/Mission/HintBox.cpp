/*
 * Runs the hint window as a small state machine over the shown hint and a queue. Show strips the
 * control characters into flags, starts the voice and fills the window; Update derives the display
 * time and opacity from the hint's age and calls Close when the time is up. Close either feeds the
 * first queued hint back into Show or hides the window. The flags sticky and released together
 * decide whether a new hint replaces the shown one or waits, and changes through Show and Close
 * are reported to the server.
 */
#include "Game/Client/UI/Mission/HintBox.h"

#include "Engine/Api/UI/ISlider.h"
#include "Engine/Api/wkISound.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/Net/clClientNet.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Mission/MissionContext.h"
#include "Game/Common/Util/kaFloatToInt.h"
#include "Stockpile/CfgVar.h"

#include <algorithm>

Cfg::Var<bool> g_hints_enabled("g_hints_enabled", true, "Enable/Disable hints rendering");

namespace WK_UI {

using namespace Mission;

namespace {

// The children of the hint window, by index.
enum HintChild : uint32_t {
    kTextChild = 1,
    kInfoChild = 2,
    kInfoChild2 = 3,
    kNextChild = 4,
    kNarrowChild = 5,
    kCloseChild = 7,
    kWideChild = 8,
    kBraceChild = 9,
};

// In the order they are taken off the end of a text.
constexpr char kControls[] = {'$', '^', '#', '%', '@', ']', '}', '>', '['};

constexpr uint8_t kOpaque = 255;
constexpr uint32_t kWhite = 0x00FFFFFF;
// The screen fade of a transition takes this long, in seconds; the box fades out with it.
constexpr float kScreenFadeSeconds = 2.0f;

wkISound* VoiceSound() {
    clClientHandler* session = Session();
    return session ? session->GetChannelSound() : nullptr;
}

bool VoicePlaying() {
    const wkISound* sound = VoiceSound();
    return sound && sound->IsPlaying();
}

// What is left of the screen fade of a transition, 1 to 0; -1 while none runs.
float ScreenFade() {
    const clClientHandler* session = Session();
    if (!session || !session->GetFade().active)
        return -1.0f;
    // At 0.5 s the result is 1 - 0.25 = 0.75. The clamp makes it exactly 0 from 2 s on, which
    // Update relies on when it compares with 0.
    return 1.0f - std::clamp(session->GetFade().elapsed / kScreenFadeSeconds, 0.0f, 1.0f);
}

IWindow* Child(IWindow* window, uint32_t index) {
    return window ? window->GetChild(index) : nullptr;
}

} // namespace

// Leaves length, hintId and soundName alone. Show must call it before StripControls, or the flags
// of the new text would be lost.
void HintBox::ResetFlags() {
    released = false;
    sticky = false;
    voiceTimed = false;
    noInfo = false;
    closeOnly = false;
    wide = false;
    braced = false;
    stepping = false;
    voiceEnd = 0;
    fadeTime = kDefaultFadeMs;
}

void HintBox::Show(const char* text, int32_t id, const char* sound, bool fromQueue) {
    if (!text) {
        if (fromQueue && !queue.empty())
            queue.erase(queue.begin());
        SendActiveHints();
        return;
    }
    // A sticky hint holds its place until Close or Update sets released; until then the newcomer
    // is stored with its control characters, which are read when its turn comes.
    if (sticky && !released) {
        queue.push_back({id, text, sound ? sound : ""});
        SendActiveHints();
        return;
    }
    hintId = id;
    ResetFlags();
    const std::string raw = text;
    // Set before stripping, because '^' and '#' replace it. It counts bytes as units of 100 ms, so
    // a text of 30 bytes stays 3000 ms before it fades.
    length = static_cast<uint32_t>(raw.size());
    const std::string shown = StripControls(raw);
    soundName = sound ? sound : "";
    if (!soundName.empty())
        PlayVoice();
    // Without a playing voice there is no end to wait for, so the hint is timed by its stripped
    // text instead.
    if (voiceTimed && !VoicePlaying()) {
        voiceTimed = false;
        length = static_cast<uint32_t>(shown.size());
    }
    shownAt = NowMs();
    if ((!currentWindow || !IsVisible(currentWindow)) && registeredWindow)
        currentWindow = registeredWindow;
    if (currentWindow) {
        SetVisible(currentWindow, true);
        if (IWindow* textChild = Child(currentWindow, kTextChild)) {
            textChild->SetText(shown);
            if (auto* slider = dynamic_cast<ISlider*>(textChild))
                slider->SetValue(0.0f);
        }
        ShowChildren();
    }
    // The entry is removed before the report, or its id would be sent twice, once as the shown
    // hint and once as waiting.
    if (fromQueue && !queue.empty())
        queue.erase(queue.begin());
    SendActiveHints();
}

std::string HintBox::StripControls(std::string text) {
    // One pass in a fixed order, so each character is taken at most once and only from the end.
    // "Go.^$" loses '$', then '^'; in "Go.$^" only '^' goes and '$' stays in the text.
    for (char control : kControls) {
        if (text.empty())
            break;
        if (text.back() != control)
            continue;
        text.pop_back();
        switch (control) {
        case '$':
            voiceTimed = true;
            break;
        case '^':
            sticky = true;
            length = kLongLength;
            break;
        case '#':
            length = kLongLength;
            break;
        case '%':
            fadeTime = kShortFadeMs;
            break;
        case '@':
            noInfo = true;
            break;
        case ']':
            closeOnly = true;
            break;
        case '}':
            braced = true;
            closeOnly = true;
            break;
        case '>':
            stepping = true;
            // This is only the starting state; Update sets children 4 and 7 again each frame,
            // since hints may join the queue later.
            if (queue.empty())
                closeOnly = true;
            break;
        case '[':
            wide = true;
            break;
        default:
            break;
        }
    }
    return text;
}

void HintBox::PlayVoice() {
    if (clClientHandler* session = Session())
        session->PlaySound(clClientHandler::MessageChannel, soundName, 0, 0, 0, 0);
}

void HintBox::ShowChildren() {
    SetVisible(Child(currentWindow, kInfoChild), !noInfo);
    SetVisible(Child(currentWindow, kInfoChild2), !noInfo);
    SetVisible(Child(currentWindow, kNextChild), !closeOnly);
    SetVisible(Child(currentWindow, kNarrowChild), !wide);
    SetVisible(Child(currentWindow, kCloseChild), closeOnly);
    SetVisible(Child(currentWindow, kWideChild), wide);
    SetVisible(Child(currentWindow, kBraceChild), braced);
}

void HintBox::StopVoice() const {
    if (wkISound* voice = VoiceSound(); voice && voice->IsPlaying())
        voice->Stop();
}

void HintBox::Close(bool alternative) {
    if (!IsVisible(currentWindow))
        return;
    if (!queue.empty()) {
        // Lets Show replace a sticky hint instead of queueing the next one behind it. The entry is
        // copied because Show erases it from the queue while still holding pointers to its
        // strings.
        released = true;
        const HintEntry next = queue.front();
        Show(next.text.c_str(), next.id, next.sound.c_str(), true);
        return;
    }
    Windows()->ShowModal(currentWindow, 0, true);
    SetVisible(currentWindow, false);
    // A sticky hint closed with nothing behind it must not hold back the next hints.
    sticky = false;
    if (clClientNet* net = RequestNet())
        net->SendClientEvent(alternative ? kClosedAltEvent : kClosedEvent);
    // A nonzero voiceEnd means that the voice was already found ended, so there is nothing to
    // stop.
    if (voiceEnd == 0)
        StopVoice();
    SendActiveHints();
}

void HintBox::Clear() {
    StopVoice();
    if (currentWindow) {
        Windows()->ShowModal(currentWindow, 0, true);
        SetVisible(currentWindow, false);
    }
    queue.clear();
    ResetFlags();
}

uint32_t HintBox::ShownTime() const {
    return IsVisible(currentWindow) ? NowMs() - shownAt : 0;
}

uint8_t HintBox::Alpha(uint32_t elapsed, uint32_t display, uint32_t total) const {
    int32_t alpha = kOpaque;
    // With display 3000 and total 8000, an age of 4000 gives 1000 / 5000 = 0.2 and an alpha of 255
    // - 51 = 204. A sticky hint does not fade with age.
    if (elapsed > display && !sticky) {
        const double faded = static_cast<double>(elapsed - display) / static_cast<double>(total - display);
        alpha = kOpaque - kaFloatToInt<int32_t>(faded * kOpaque);
        if (alpha < 0 || alpha > kOpaque)
            alpha = 0;
    }
    if (!g_hints_enabled.Value() && !IsTutorialMap())
        alpha = 0;
    // Applied last, so a running screen fade replaces the value worked out above.
    if (const float fade = ScreenFade(); fade >= 0.0f)
        alpha = kaFloatToInt<int32_t>(fade * kOpaque);
    return static_cast<uint8_t>(alpha);
}

void HintBox::Update() {
    if (!IsVisible(currentWindow))
        return;
    uint32_t display = length * kLengthUnitMs;
    // Until voiceEnd is known, the text length sets the time. A voice found ended at 4200 ms
    // gives, from the next frame on, a display of 4200 and with the default fade a total of 9200.
    if (voiceTimed && voiceEnd > 0)
        display = voiceEnd;
    const uint32_t total = display == 0 ? 0 : display + fadeTime;
    const uint32_t elapsed = NowMs() - shownAt;
    if (voiceTimed && voiceEnd == 0 && elapsed > kVoiceCheckMs && !VoicePlaying())
        voiceEnd = elapsed;
    const uint8_t alpha = Alpha(elapsed, display, total);
    // Clear hides the window, so a Close further down in this same call returns at once.
    if (ScreenFade() == 0.0f)
        Clear();
    if (wkISound* voice = VoiceSound(); voice && voice->IsPlaying())
        voice->SetVolume(static_cast<float>(alpha) / kOpaque);
    // Alpha goes into the top byte over white: 204 gives 0xCCFFFFFF.
    SetColorRecursive(currentWindow, static_cast<uint32_t>(alpha) << 24 | kWhite);
    if (stepping && Child(currentWindow, kNextChild)) {
        SetVisible(Child(currentWindow, kNextChild), !queue.empty());
        SetVisible(Child(currentWindow, kCloseChild), queue.empty());
    }
    if (elapsed <= total)
        return;
    if (!sticky) {
        Close(false);
        return;
    }
    // The sticky hint has had its time but stays on screen; from now on a new hint replaces it
    // instead of waiting.
    released = true;
    if (!queue.empty())
        Close(false);
}

void HintBox::SetColorRecursive(IWindow* window, uint32_t argb) {
    if (!window)
        return;
    window->SetColor(argb);
    window->SetTextColor(argb);
    if (argb >> 24 < kOpaque)
        window->RestoreDefaultIcon();
    for (uint32_t i = 0; i < window->GetChildCount(); ++i)
        SetColorRecursive(window->GetChild(i), argb);
}

void HintBox::SendActiveHints() const {
    std::vector<uint32_t> ids;
    // The shown hint comes first, then the waiting ones in order. With the window hidden an empty
    // list is still sent, which tells the server that no hint is left.
    if (IsVisible(currentWindow)) {
        ids.push_back(static_cast<uint32_t>(hintId));
        for (const HintEntry& entry : queue)
            ids.push_back(static_cast<uint32_t>(entry.id));
    }
    if (clClientNet* net = RequestNet())
        net->SendActiveHints(ids);
}

void HintBox::ReplayVoice() {
    if (soundName.empty())
        return;
    // Makes Update look for the end of a voice-timed hint's voice again. shownAt is kept, so the
    // new end still counts from the moment the hint was shown.
    voiceEnd = 0;
    PlayVoice();
}

} // namespace WK_UI
