// The main menu's renderer: the menu windows over a looping background video.
#pragma once

#include "Game/Client/View/clIRendererBase.h"
#include "Game/Common/Util/kaScaledTimer.h"

#include <memory>
#include <string>

class clMain;
class wkIMaterial;
class wkIVideoStream;

class clRendererInterface final : public clIRendererBase {
public:
    // The material that draws a video frame over the whole screen.
    static constexpr const char* kVideoMaterial = "Draw_VideoFullscreen";

    // `name` is the interface state that the menu shows; an empty one draws the menu over black,
    // without the video.
    clRendererInterface(clMain* application, const std::string& name);
    ~clRendererInterface() override;

    void Render() override;
    // Runs the menu's fade; false once the menu asks the program to end.
    bool Update() override;
    int GetType() const override { return TypeMainMenu; }

private:
    clMain* application;
    std::string name;
    // Real time on the core clock's first and second readings; the second paces the drawing.
    kaScaledTimer timer;
    kaScaledTimer pacingTimer;
    std::shared_ptr<wkIVideoStream> video;
    wkIMaterial* material = nullptr;
};
