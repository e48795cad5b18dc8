// The program's entry: the single-instance guard, the engine core library, the main window and the
// main loop that drives clMain once per idle pass, and the orderly shutdown.
#pragma once

#include <string>

class clMain;
class wkICore;

namespace Platform {
struct WindowEvent;
}

// The engine core; null before it is created and after shutdown.
extern wkICore* g_core;
// The one application object; null before it is built and after it is deleted.
extern clMain* g_main;

// The process exit codes.
enum ExitCode : int {
    ExitClosed = 0,             // the window was closed, or another instance runs
    ExitNoCoreLibrary = 1,      // the engine core library could not be loaded
    ExitInvalidCoreLibrary = 4, // it lacks CreateCoreInterface or DestroyCoreInterface
    ExitNoCore = 5,             // CreateCoreInterface gave null
    ExitStartupFailed = 6,      // clMain::Initialize failed, after the "Fatal error" message box
};

// `commandLine` is the program's arguments joined by spaces, without the program's own name.
int WinMain(const std::string& commandLine);

// True when another instance runs for this user folder; false keeps this instance's lock.
bool CheckSingleInstance();

// One event of the main window; false when it was the window's close, which ends the main loop.
bool WindowProc(const Platform::WindowEvent& event);

// Keeps the pointer inside the main window while sys_restrict_mouse_movement is set; false lets it go.
void ClipCursorToWindow(bool confine);
