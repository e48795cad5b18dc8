/*
 * Plays the cinematic clips and then hands the program over to a game or the main menu. Each
 * Update first feeds mouse clicks to the current range's buttons, then reads the stream's frame
 * and acts if the range has ended. Both paths go through RunAction, which switches clips with
 * SelectRange, starts the game or ends the program. Clip and range are indices into `clips`, with
 * -1 for none. The array is filled once by LoadClips, and `pendingAction` points into it, so its
 * elements must stay in place afterwards.
 */
#include "Game/Client/View/clRendererVideo.h"

#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIGraphicsDevice.h"
#include "Engine/Api/wkIMaterial.h"
#include "Engine/Api/wkIPicker.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/View/clFullScreenVideo.h"
#include "Platform/Window.h"
#include "Stockpile/CfgVar.h"

#include <string_view>

namespace {

Cfg::Var<bool> cl_skip_cinematic_interface("cl_skip_cinematic_interface", false,
                                           "Skip or not cinematic interface");

// The replay that a start with cl_skip_main_menu plays when the command line says "replay".
constexpr const char* kCommandLineReplay = "Replay\\replay.rep";

bool SkipMainMenu() {
    const auto* skip = Cfg::FindVar<bool>("cl_skip_main_menu");
    return skip && skip->Value();
}

void ShowSystemCursor(bool shown) {
    wkIGraphicsDevice* device = g_core->GetGraphicsDevice();
    if (Platform::Window* window = device ? device->GetPresentationWindow() : nullptr)
        window->ShowCursor(shown);
}

// The cinematics have their own sound; the game's music stops while they play.
void SwitchMusic(clMain* application, bool on) {
    clClientHandler* session = application ? application->GetClientHandler() : nullptr;
    if (wkMusicPlayer* music = session ? session->GetMusicPlayer() : nullptr)
        music->Start(on);
}

} // namespace

clRendererVideo::clRendererVideo(const std::string& stage, clMain* application)
    : application(application), stage(stage),
      pacingTimer(*g_core->GetTimer(), kaScaledTimer::Reading::Time2, 1.0) {
    material = FindVideoMaterial();
    // LoadClips is what stops the music, so skipping it means the music has to be started here.
    if (cl_skip_cinematic_interface)
        SwitchMusic(application, true);
    else
        LoadClips();
}

clRendererVideo::~clRendererVideo() = default;

// Every early return leaves the music and the cursor untouched; they are switched off only once
// there is a clip to play.
void clRendererVideo::LoadClips() {
    wkOwned<wkIFileData> file = g_core->GetFileSystem()->OpenFile(kCinematicFile);
    if (!file || !ParseCinematicClips(std::string(file->GetText(), file->GetSize()), clips))
        return;
    if (clips.IsEmpty())
        return;
    currentClip = 0;
    currentFrame = 0;
    currentRange = clips[0].ranges.IsEmpty() ? -1 : 0;
    SwitchMusic(application, false);
    ShowSystemCursor(false);
    // When no clip has the wanted stage this stays empty, and SelectRange falls back to the first
    // clip.
    std::string startClip;
    for (const clCinematicClip& clip : clips)
        if (clip.stage == stage) {
            startClip = clip.name;
            break;
        }
    SelectRange(startClip, "");
}

wkIVideoStream* clRendererVideo::CurrentStream() const {
    return currentClip >= 0 ? clips[static_cast<uint32_t>(currentClip)].stream.get() : nullptr;
}

const clCinematicRange* clRendererVideo::CurrentRange() const {
    if (currentClip < 0 || currentRange < 0)
        return nullptr;
    return &clips[static_cast<uint32_t>(currentClip)].ranges[static_cast<uint32_t>(currentRange)];
}

// The indices change before the stream is known to exist, so a false result for a clip without
// video still leaves that clip current.
bool clRendererVideo::SelectRange(const std::string& clipName, const std::string& rangeName) {
    const int32_t oldClip = currentClip;
    if (clipName.empty() && clips.IsEmpty()) {
        currentClip = -1;
        return false;
    }
    currentClip = 0;
    for (uint32_t i = 0; i < clips.GetCount(); ++i)
        if (clips[i].name == clipName) {
            currentClip = static_cast<int32_t>(i);
            break;
        }
    const clCinematicClip& clip = clips[static_cast<uint32_t>(currentClip)];
    currentRange = clip.ranges.IsEmpty() ? -1 : 0;
    if (!rangeName.empty())
        for (uint32_t i = 0; i < clip.ranges.GetCount(); ++i)
            if (clip.ranges[i].name == rangeName) {
                currentRange = static_cast<int32_t>(i);
                break;
            }
    // The old stream is stopped while its handle still exists, since UpdateStreams resets the
    // handles of all clips.
    if (oldClip >= 0 && clips[static_cast<uint32_t>(oldClip)].stream)
        clips[static_cast<uint32_t>(oldClip)].stream->Stop(wkIVideoStream::StopHold);
    UpdateStreams();

    wkIVideoStream* stream = CurrentStream();
    if (!stream)
        return false;
    // Playback begins at `start` but loops back to `loopFrom`, so frames between the two are shown
    // once. With start 0, loopFrom 100 and end 200, frames 0 to 99 act as a lead-in.
    if (const clCinematicRange* range = CurrentRange()) {
        stream->SetLoopRange(range->loopFrom, range->end);
        stream->SetLooping(range->loop);
        stream->Seek(range->start);
        currentFrame = static_cast<uint32_t>(range->start);
    } else {
        // A clip without ranges plays once from frame 0. CurrentRange is null for it, so it has no
        // buttons and HandleRangeEnd does nothing.
        stream->SetLooping(false);
        stream->SetLoopRange(0, -1);
        stream->Seek(0);
        currentFrame = 0;
    }
    stream->Play();
    return true;
}

// Needs a valid `currentClip`. Clips are compared by video and sound rather than by name, so one
// that shares both with a needed clip is opened too. If clip A is current and its only action
// leads to B, then A and B get streams, and a C with another video gets none.
void clRendererVideo::UpdateStreams() {
    const clCinematicClip& current = clips[static_cast<uint32_t>(currentClip)];
    auto isNeeded = [&](const clCinematicClip& clip) {
        auto samePair = [&](const clCinematicClip& other) {
            return other.video == clip.video && other.externalSound == clip.externalSound;
        };
        if (samePair(current))
            return true;
        for (const clCinematicAction& action : current.actions)
            for (const clCinematicClip& target : clips)
                if (!action.clip.empty() && target.name == action.clip) {
                    if (samePair(target))
                        return true;
                    // Only the first clip of a name counts, as in SelectRange, which also takes
                    // the first match.
                    break;
                }
        return false;
    };
    wkIVideoPlayer* player = g_core->GetVideoPlayer();
    for (clCinematicClip& clip : clips) {
        // Streams are reopened even when they were open before, so pointers from CurrentStream
        // must not be kept across this call.
        clip.stream.reset();
        if (isNeeded(clip) && player)
            clip.stream = player->Open(clip.video, clip.externalSound);
    }
}

// The result tells whether the action took effect, while `status` tells Update whether to go on,
// leave or end. The two are independent: "exit_game" returns false with ActionEndProgram, and an
// unknown type returns false with ActionContinue.
bool clRendererVideo::RunAction(const clCinematicAction& action, bool fromButton, int32_t& status) {
    status = ActionContinue;
    if (currentClip < 0)
        return false;
    // A seamless button action waits for the end of the range. If another one is already waiting,
    // the new action runs at once and the waiting one is dropped.
    if (fromButton && action.seamless && !pendingAction) {
        pendingAction = &action;
        if (wkIVideoStream* stream = CurrentStream())
            stream->SetLooping(false);
        // Looping is now off, so the stream runs on to the range's end, where HandleRangeEnd picks
        // the action up.
        return true;
    }
    // Cleared before the switch, because a waiting action belongs to the clip that is about to be
    // left. `action` itself stays valid, as it lives in `clips`.
    pendingAction = nullptr;
    if (action.type.empty() || action.type == "switch")
        return SelectRange(action.clip, action.range);
    if (action.type == "start_single_game")
        return StartSingleGame(status);
    if (action.type == "exit_game")
        status = ActionEndProgram;
    return false;
}

// Restores the music and cursor that LoadClips switched off before anything else takes over. If
// the main menu cannot be shown, `status` keeps the ActionContinue that RunAction set.
bool clRendererVideo::StartSingleGame(int32_t& status) {
    if (wkIVideoStream* stream = CurrentStream())
        stream->Stop(wkIVideoStream::StopRewind);
    SwitchMusic(application, true);
    ShowSystemCursor(true);
    if (SkipMainMenu()) {
        bool local = false;
        int32_t startType = clMain::GameSinglePlayer;
        std::string host;
        application->ParseNetCommandLine(local, startType, host);
        status = application->StartGame(local, startType, host) ? ActionLeft : ActionEndProgram;
        return true;
    }
    if (!application->ShowMainMenu())
        return false;
    status = ActionLeft;
    return true;
}

bool clRendererVideo::StartUp() {
    // Set before any start is tried, so later calls of Update return true instead of starting
    // again; it also lets Render draw the windows.
    dispatched = true;
    if (!SkipMainMenu())
        return application->ShowMainMenu();
    // The word may stand anywhere in the command line. The replay's path then goes into the
    // argument that otherwise carries the host.
    if (application->GetCommandLine().find("replay") != std::string::npos)
        return application->StartGame(false, clMain::GameReplay, kCommandLineReplay);
    bool local = false;
    int32_t startType = clMain::GameSinglePlayer;
    std::string host;
    application->ParseNetCommandLine(local, startType, host);
    return application->StartGame(local, startType, host);
}

bool clRendererVideo::Update() {
    // Without cinematics (skipped, or a file without clips) the program goes on at once; a start that
    // leaves this renderer current (a hosted game's lobby) runs once.
    if (cl_skip_cinematic_interface || clips.IsEmpty())
        return dispatched || StartUp();
    if (currentClip < 0)
        return true;
    bool result = true;
    bool buttonSucceeded = false;
    if (!HandleButtons(result, buttonSucceeded))
        return result;
    // Read after the buttons, because a click may have made another stream current.
    if (wkIVideoStream* stream = CurrentStream())
        currentFrame = stream->GetFrame();
    HandleRangeEnd(buttonSucceeded, result);
    return result;
}

// Takes all waiting events from the queue, also those it ignores. Without a mouse, picker or
// screen size it reports true, so the video plays on without buttons.
bool clRendererVideo::HandleButtons(bool& result, bool& buttonSucceeded) {
    wkIMouse* mouse = g_core->GetMouse();
    wkIPicker* picker = g_core->GetPicker();
    const auto* width = Cfg::FindVar<unsigned>("r_width");
    const auto* height = Cfg::FindVar<unsigned>("r_height");
    if (!mouse || !picker || !width || !height)
        return true;
    wkMouseEvent event;
    while (mouse->PollEvent(event)) {
        if (event.code != MouseLeftDown && event.code != MouseLeftUp)
            continue;
        // Looked up anew for each event, since an earlier click in the same queue may have
        // switched the range.
        const clCinematicRange* range = CurrentRange();
        if (!range)
            continue;
        float px = 0.0f;
        float py = 0.0f;
        picker->ScreenToWorld(event.x, event.y, px, py);
        // Dividing by the size minus one maps the last pixel to exactly 1: with a width of 1024,
        // 1023 / 1023 = 1.0.
        px /= static_cast<float>(width->Value()) - 1.0f;
        py /= static_cast<float>(height->Value()) - 1.0f;
        const clCinematicClip& clip = clips[static_cast<uint32_t>(currentClip)];
        for (const clCinematicButton& button : range->buttons) {
            if (!button.Contains(px, py))
                continue;
            const std::string& name = event.code == MouseLeftDown ? button.onPress : button.onRelease;
            const clCinematicAction* action = name.empty() ? nullptr : clip.FindAction(name);
            // A button with no action for this event does not block the ones after it that cover
            // the same point.
            if (!action)
                continue;
            int32_t status = ActionContinue;
            buttonSucceeded = RunAction(*action, true, status);
            if (status == ActionEndProgram) {
                result = false;
                return false;
            }
            if (status == ActionLeft) {
                result = true;
                return false;
            }
            // The first overlapping button whose action succeeds ends the search for this event.
            // The flag keeps the result of the last action run, not of all of them.
            if (buttonSucceeded)
                break;
        }
    }
    return true;
}

void clRendererVideo::HandleRangeEnd(bool buttonSucceeded, bool& result) {
    const clCinematicRange* range = CurrentRange();
    // With an end of 250, frame 249 returns here and frame 250 goes on.
    if (!CurrentStream() || !range || static_cast<int64_t>(currentFrame) < range->end)
        return;
    // A waiting action takes precedence over the range's own "next".
    const clCinematicAction* action = pendingAction;
    if (!action) {
        // A click that succeeded this frame has already chosen what follows, so "next" must not
        // override it. A range with an empty "next" simply stays at its end.
        if (buttonSucceeded || range->next.empty())
            return;
        action = clips[static_cast<uint32_t>(currentClip)].FindAction(range->next);
        if (!action) {
            result = false;
            return;
        }
    }
    int32_t status = ActionContinue;
    RunAction(*action, false, status);
    if (status == ActionEndProgram)
        result = false;
}

void clRendererVideo::Render() {
    DrawFullScreenVideo(CurrentStream(), material, pacingTimer);
    // The windows stay hidden during the cinematics and appear only when a start has left this
    // renderer current.
    if (dispatched)
        if (wkIWindowManager* windows = g_core->GetWindowManager())
            windows->Draw();
}
