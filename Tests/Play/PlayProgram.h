// The real program as a player starts it: its own process on the test's display, with a HOME of its
// own, and its windows found and closed the way a window manager would.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Tests {

// The program's main window title.
inline constexpr const char* kMainWindowTitle = "VESPERHOLD: Sablecrest";

class PlayProgram {
public:
    // `program` is the executable to run; `home` becomes its HOME and holds its user folder.
    PlayProgram(std::filesystem::path program, std::filesystem::path home);
    // Kills the process if it still runs.
    ~PlayProgram();
    PlayProgram(const PlayProgram&) = delete;
    PlayProgram& operator=(const PlayProgram&) = delete;

    bool Start(const std::vector<std::string>& arguments = {});
    // The exit code, or none when it did not end in time or ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    // The running process's resident size in bytes (VmRSS); none when it does not run.
    std::optional<uint64_t> ResidentBytes() const;

private:
    std::filesystem::path program;
    std::filesystem::path home;
    int pid = -1;
};

// The program as the build makes it: bin/sablecrest.
std::filesystem::path BuiltProgram();

// A copy of the built program in `folder` (which is created), without the named files of bin/. Its
// Data/ is the built one. Returns the copy's executable.
std::filesystem::path ProgramCopy(const std::filesystem::path& folder,
                                  std::initializer_list<const char*> missing = {});
// The same, but its Data/ differs from the built one in one file, given by its path below Data/: that
// file is missing, or holds `replacement`. The rest of Data/ are links to the built files.
std::filesystem::path ProgramCopyWithData(const std::filesystem::path& folder,
                                          const std::filesystem::path& file,
                                          const std::optional<std::string>& replacement);

// The X windows whose title is `title`, waiting up to `timeout` for at least one.
std::vector<unsigned long> FindWindows(const std::string& title, std::chrono::milliseconds timeout);
// The X windows of the display that are not the child of another: the program's own and any it left.
size_t CountTopLevelWindows();
// Asks the window to close, as its close button does.
bool CloseWindow(unsigned long window);
// The colour the window shows at (x, y), as 0xRRGGBB; none when it cannot be read.
std::optional<uint32_t> WindowPixel(unsigned long window, int32_t x, int32_t y);
// What the window shows, as 0xRRGGBB rows from the top.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The share of the pixels in the rectangle that differ from `other`'s, 0 to 1.
    double Changed(const Picture& other, int32_t x, int32_t y, int32_t w, int32_t h) const;
};
std::optional<Picture> CaptureWindow(unsigned long window);

// Saves what the window shows as a PNG file.
bool SaveScreenshot(unsigned long window, const std::filesystem::path& file);

// Real input through the X server (xdotool), at window coordinates. Buttons: 1 left, 3 right.
bool Click(unsigned long window, int32_t x, int32_t y, int button = 1);
// Presses the button at the first point, moves to the second in steps, and lets go there.
bool Drag(unsigned long window, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int button = 1);
// A key by its X name ("Escape", "Return"), to the focused window.
bool PressKey(unsigned long window, const std::string& key);
// Letters as the keyboard types them, to the window, which takes the focus first.
bool TypeText(unsigned long window, const std::string& text);
// Puts the window above the others on the display, so that the clicks at its places reach it.
bool RaiseWindow(unsigned long window);
// Takes the window off the screen, as shrinking it to the task bar does; and whether it is on it.
bool HideWindow(unsigned long window);
bool IsWindowShown(unsigned long window);

// The program's log in its user folder below `home`; empty while there is none.
std::string ReadProgramLog(const std::filesystem::path& home);

} // namespace Tests
