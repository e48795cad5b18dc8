// The cinematics: plays the clips of "video/cinematic.XML" range by range, lets the player click the
// invisible buttons on the video, and when the cinematics end starts a game from the command line or
// opens the main menu.
#pragma once

#include "Game/Client/View/clCinematicClip.h"
#include "Game/Client/View/clIRendererBase.h"
#include "Game/Common/Util/kaScaledTimer.h"

#include <string>

class clMain;
class wkIMaterial;
class wkIVideoStream;

class clRendererVideo final : public clIRendererBase {
public:
    static constexpr const char* kCinematicFile = "video/cinematic.XML";

    // What an action asks of Update beyond its result.
    enum ActionStatus : int32_t {
        ActionContinue = 0,
        ActionLeft = 1, // another renderer takes over: this frame's update is done
        ActionEndProgram = 2,
    };

    // `stage` names the clip to start with, by the clips' "stage".
    clRendererVideo(const std::string& stage, clMain* application);
    ~clRendererVideo() override;

    void Render() override;
    bool Update() override;
    int GetType() const override { return TypeCinematics; }

    // Makes the named clip and range current and plays it; an unknown clip is the first one, an
    // unknown or empty range the clip's first. False when there is no clip or it has no video.
    bool SelectRange(const std::string& clipName, const std::string& rangeName);
    bool RunAction(const clCinematicAction& action, bool fromButton, int32_t& status);
    // Opens the videos of the current clip and of the clips its actions switch to, and releases
    // every other.
    void UpdateStreams();

    int32_t GetCurrentClip() const { return currentClip; }
    int32_t GetCurrentRange() const { return currentRange; }
    const kaArray<clCinematicClip>& GetClips() const { return clips; }

private:
    void LoadClips();
    // The game from the command line, or the main menu; false ends the program.
    bool StartUp();
    bool StartSingleGame(int32_t& status);
    // The left button on the current range's buttons; false when Update must return `result` at once.
    bool HandleButtons(bool& result, bool& buttonSucceeded);
    // Runs the pending action or the range's "next" once the range's last frame is on show; a range
    // whose "next" its clip lacks ends the program.
    void HandleRangeEnd(bool buttonSucceeded, bool& result);
    wkIVideoStream* CurrentStream() const;
    const clCinematicRange* CurrentRange() const;

    clMain* application;
    std::string stage;
    int32_t currentClip = -1;
    int32_t currentRange = -1;
    uint32_t currentFrame = 0;
    kaArray<clCinematicClip> clips;
    // An action of the current clip that waits for the end of the current range.
    const clCinematicAction* pendingAction = nullptr;
    wkIMaterial* material = nullptr;
    kaScaledTimer pacingTimer;
    // The start-up has run and left this renderer current: it runs only once.
    bool dispatched = false;
};
