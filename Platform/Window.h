// The program's one window with an OpenGL 3.3 core context, and the events the system sends it.
//
// The context belongs to one thread at a time: MakeCurrent takes it to the calling thread,
// ReleaseCurrent gives it up so that another thread may take it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct WindowSettings {
    std::string title;
    uint32_t width = 1024;
    uint32_t height = 768;
    bool fullscreen = false;
    // A window that is never shown, for tools and tests that only read back pixels.
    bool hidden = false;
};

enum class WindowEventType { Close, Resize, MouseMove, MouseButton, MouseWheel, Key, Focus, Text };

struct WindowEvent {
    WindowEventType type = WindowEventType::Close;
    int32_t x = 0;      // window pixels, or the new width
    int32_t y = 0;      // window pixels, or the new height
    int32_t button = 0; // 1 left, 2 middle, 3 right; wheel notches; scan code of a key
    bool down = false;  // pressed, or focus gained
    bool doubleClick = false;
    std::string text; // typed text, UTF-8
};

// A picture size that the display offers for the full screen.
struct DisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    bool operator==(const DisplayMode&) const = default;
};

class Window {
public:
    // The window, or null with `error` saying why in one sentence: no display, or no OpenGL 3.3.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The picture's size in pixels.
    uint32_t GetWidth() const;
    uint32_t GetHeight() const;
    // The window's size in the units of its mouse positions, which may differ from the picture's.
    uint32_t GetWindowWidth() const;
    uint32_t GetWindowHeight() const;

    // The sizes that the window's display offers, each once, in the display's order.
    std::vector<DisplayMode> GetDisplayModes() const;

    // Shrunk to the task bar: what it shows cannot be seen.
    bool IsMinimised() const;

    // The number by which the display's system knows the window, which another process can hand to
    // BringToFront; 0 when the display gives none.
    uint64_t GetSystemId() const;
    // Shows the window of that number again when it was hidden or shrunk and puts it in front of the
    // others, from any process on the same display. False when there is no display or no such window.
    static bool BringToFront(uint64_t systemId);

    bool MakeCurrent();
    void ReleaseCurrent();
    void Swap();
    // Waits for the display between frames when on; off lets a frame follow at once.
    void SetVsync(bool on);

    // Keeps the mouse pointer inside the window while on.
    void ConfineCursor(bool on);
    // Shows or hides the system's mouse pointer over the window.
    void ShowCursor(bool on);
    bool IsCursorShown() const;

    // The events that arrived since the last call, in order.
    std::vector<WindowEvent> PollEvents();

private:
    struct Handles;
    explicit Window(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles;
};

} // namespace Platform
