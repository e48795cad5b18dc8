// The program's application object: exactly one, built by WinMain from the command line and reached
// everywhere through g_main. It owns the long-lived client objects, runs the start-up once the window
// exists, and draws one frame per idle pass of the main loop.
#pragma once

#include "Game/Common/Util/kaScaledTimer.h"
#include "Game/Common/svrIServer.h"

#include <memory>
#include <string>

class kaMessagesManager;
class kaUnitTemplateManager;
class wkIGraphicsDevice;

namespace Platform {
class SharedLibrary;
class Window;
} // namespace Platform

class clMain {
public:
    // The server library's file, the Windows way; the loader finds the native file beside the program.
    static constexpr const char* kServerLibrary = "server.dll";

    // Needs g_core, whose clock the frame timer reads.
    explicit clMain(const std::string& commandLine);
    virtual ~clMain();
    clMain(const clMain&) = delete;
    clMain& operator=(const clMain&) = delete;

    // The start-up after the window exists; false, with the reason in the log, ends the program.
    bool Initialize(Platform::Window* window);
    // Builds new, empty data catalogues unless told to keep them, and resets the camera.
    bool CreateClientObjects(wkIGraphicsDevice& device, bool keepCatalogues);
    // One frame; false ends the program.
    virtual bool Update();

    // A negative speed counts as 0, which pauses the game time.
    void SetGameSpeed(double speed);

    const kaScaledTimer& GetFrameTimer() const { return frameTimer; }
    const std::string& GetCommandLine() const { return commandLine; }
    Platform::Window* GetWindow() const { return window; }
    // The server library's factory; null before Initialize loaded it.
    svrCreateServerInterfaceFunction* GetServerFactory() const { return serverFactory; }
    kaUnitTemplateManager* GetUnitTemplates() const { return unitTemplates.get(); }
    kaMessagesManager* GetMessages() const { return messages.get(); }

private:
    bool InitializeDevice();
    void InitializeSound();
    bool LoadServerLibrary();
    void DrawFrame(wkIGraphicsDevice& device);

    Platform::Window* window = nullptr;
    std::unique_ptr<Platform::SharedLibrary> serverLibrary;
    svrCreateServerInterfaceFunction* serverFactory = nullptr;
    // Game time: its speed is the game speed, its delta the scaled frame time in seconds.
    kaScaledTimer frameTimer;
    // Real time, for what moves while the game is paused (the camera).
    kaScaledTimer realTimer;
    std::unique_ptr<kaUnitTemplateManager> unitTemplates;
    std::unique_ptr<kaMessagesManager> messages;
    std::string commandLine;
};
