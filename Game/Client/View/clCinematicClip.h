// What "video/cinematic.XML" describes: clips of video, each cut into ranges of frames with invisible
// buttons on them, and the actions that buttons and range ends run.
#pragma once

#include "Game/Common/Util/kaArray.h"

#include <cstdint>
#include <memory>
#include <string>

class wkIVideoStream;

// A rectangle of the screen that runs an action when the left button goes down or up inside it.
// Corners are fractions of the screen, 0 the left or top and 1 the right or bottom; edges count.
struct clCinematicButton {
    std::string onPress;
    std::string onRelease;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 1.0f;
    float y2 = 1.0f;

    bool Contains(float x, float y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// Frames start to end of a clip; reaching the end runs `next` unless the range loops.
struct clCinematicRange {
    std::string name;
    int32_t start = 0;
    int32_t end = 0;
    int32_t loopFrom = 0;
    bool loop = false;
    std::string next;
    kaArray<clCinematicButton> buttons;
};

// "switch" (also an empty type) goes to another clip or range, "start_single_game" leaves the
// cinematics, "exit_game" ends the program. A seamless action run by a button waits for the end of
// the current range.
struct clCinematicAction {
    std::string name;
    std::string type;
    bool seamless = false;
    std::string clip;
    std::string range;
};

struct clCinematicClip {
    std::string name;
    std::string video;
    std::string stage;
    std::string externalSound;
    kaArray<clCinematicRange> ranges;
    kaArray<clCinematicAction> actions;
    // Open only while this clip is current or an action of the current clip can switch to it.
    std::shared_ptr<wkIVideoStream> stream;

    // The first action of that name, or null.
    const clCinematicAction* FindAction(const std::string& actionName) const;
};

// Reads the clips of a cinematic file's text into `clips`, in file order; false, with no clips, when
// the text does not parse or has no root element. A clip without a name or a video, a range without
// a name and an action without a name or a type are left out.
bool ParseCinematicClips(const std::string& text, kaArray<clCinematicClip>& clips);
