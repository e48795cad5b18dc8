/*
 * Turns the text of a cinematic file into an array of clips. ParseCinematicClips walks the root's
 * "clip" elements, and each reader below fills one record from an element's attributes, goes down
 * into its child elements and appends the record last. An element that lacks a required attribute
 * is dropped silently together with everything inside it, while the rest of the file is still
 * read.
 */
#include "Game/Client/View/clCinematicClip.h"

#include "Game/Client/View/clRendererVideo.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

#include <algorithm>

namespace {

float ScreenFraction(const Xml::Element& element, const char* attribute, float fallback) {
    // Keeps corners on the screen: 1.5 becomes 1 and -0.2 becomes 0.
    return std::clamp(element.Attr<float>(attribute, fallback), 0.0f, 1.0f);
}

clCinematicButton ReadButton(const Xml::Element& element) {
    clCinematicButton button;
    button.onPress = element.Attr<std::string>("onpress");
    button.onRelease = element.Attr<std::string>("onrelease");
    // The defaults span the whole screen, so a button without corners reacts everywhere.
    button.x1 = ScreenFraction(element, "x1", 0.0f);
    button.y1 = ScreenFraction(element, "y1", 0.0f);
    button.x2 = ScreenFraction(element, "x2", 1.0f);
    button.y2 = ScreenFraction(element, "y2", 1.0f);
    return button;
}

void ReadRange(const Xml::Element& element, kaArray<clCinematicRange>& ranges) {
    if (!element.Has("name"))
        return;
    clCinematicRange range;
    range.name = element.Attr<std::string>("name");
    range.next = element.Attr<std::string>("next");
    range.start = element.Attr<int>("start", 0);
    // Start is read first because it is the default of both other frames: start 40 alone gives a
    // range of frame 40 only, looping from 40.
    range.end = element.Attr<int>("end", range.start);
    range.loopFrom = element.Attr<int>("loopfrom", range.start);
    range.loop = element.Attr<int>("loop", 0) != 0;
    for (Xml::Element button : element.Children("button"))
        range.buttons.PushBack(ReadButton(button));
    ranges.PushBack(std::move(range));
}

void ReadAction(const Xml::Element& element, kaArray<clCinematicAction>& actions) {
    if (!element.Has("name") || !element.Has("type"))
        return;
    clCinematicAction action;
    action.name = element.Attr<std::string>("name");
    action.type = element.Attr<std::string>("type");
    action.seamless = element.Attr<int>("seamless", 0) != 0;
    action.clip = element.Attr<std::string>("clip");
    action.range = element.Attr<std::string>("range");
    actions.PushBack(std::move(action));
}

void ReadClip(const Xml::Element& element, kaArray<clCinematicClip>& clips) {
    if (!element.Has("name") || !element.Has("video"))
        return;
    clCinematicClip clip;
    clip.name = element.Attr<std::string>("name");
    clip.video = element.Attr<std::string>("video");
    clip.stage = element.Attr<std::string>("stage");
    clip.externalSound = element.Attr<std::string>("external_sound");
    for (Xml::Element range : element.Children("range"))
        ReadRange(range, clip.ranges);
    for (Xml::Element action : element.Children("action"))
        ReadAction(action, clip.actions);
    clips.PushBack(std::move(clip));
}

} // namespace

// The pointer leads into the actions array, so it holds only while that array stays unchanged.
const clCinematicAction* clCinematicClip::FindAction(const std::string& actionName) const {
    for (const clCinematicAction& action : actions)
        if (action.name == actionName)
            return &action;
    return nullptr;
}

bool ParseCinematicClips(const std::string& text, kaArray<clCinematicClip>& clips) {
    // Emptied before parsing, so that a failure cannot leave clips of an earlier file behind.
    clips.Clear();
    const auto document = Xml::Document::Parse(text, clRendererVideo::kCinematicFile);
    if (!document) {
        SC_LOG(app, Error) << document.Error();
        return false;
    }
    const Xml::Element root = document.Root();
    // Unlike a parse error, a missing root is not logged.
    if (!root)
        return false;
    for (Xml::Element clip : root.Children("clip"))
        ReadClip(clip, clips);
    return true;
}
