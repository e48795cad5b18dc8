/*
 * Opens an SDL window with an OpenGL context and turns SDL's events into the program's own. Create
 * starts SDL's video part on first use, sets the context attributes, then makes the window and the
 * context; a failure at any of these steps gives null and a sentence for the user. Both objects
 * live in Handles, which the other methods reach through the window. BringToFront stands apart: it
 * speaks to the X server directly and needs neither SDL nor a Window.
 */
#include "Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>

#include <mutex>

namespace Platform {

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

// SDL falls back to drawing nowhere when it finds no display; that counts as none unless the user
// asked for it by name.
bool IsWindowless(const char* driver) {
    // With SDL_VIDEODRIVER=offscreen the names match and the offscreen driver is accepted; with
    // the variable unset, the same driver counts as no display.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    return driver && (!chosen || SDL_strcasecmp(chosen, driver) != 0) &&
           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
            SDL_strcmp(driver, "evdev") == 0);
}

// SDL's video part is started once per process and stays until it ends.
bool StartVideo(std::string& error) {
    static std::once_flag once;
    // Kept for the whole process, so that later calls report the first failure again; the start is
    // not tried a second time.
    static std::string reason;
    std::call_once(once, [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            reason = SDL_GetError();
        } else if (IsWindowless(SDL_GetCurrentVideoDriver())) {
            // The driver's name has to be read before the video part is shut down, after which SDL
            // has no current driver.
            reason = std::string("only the ") + SDL_GetCurrentVideoDriver() + " driver";
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    });
    if (!reason.empty())
        error = "There is no display to open a window on (" + reason + ").";
    return reason.empty();
}

} // namespace

struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before the window it was made for. Either may be null when Create stopped
    // halfway.
    ~Handles() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
    }
};

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (!StartVideo(error))
        return nullptr;
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    auto handles = std::make_unique<Handles>();
    handles->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(settings.width), static_cast<int>(settings.height), flags);
    if (!handles->window) {
        error = std::string("The window cannot be opened (") + SDL_GetError() + ").";
        return nullptr;
    }
    // The new context is current on the calling thread, which has to call ReleaseCurrent before
    // another thread can take it.
    handles->context = SDL_GL_CreateContext(handles->window);
    if (!handles->context) {
        error =
            std::string("This display offers no OpenGL 3.3, which the game needs (") + SDL_GetError() + ").";
        // Returning drops `handles`, which destroys the window that was already opened.
        return nullptr;
    }
    return std::unique_ptr<Window>(new Window(std::move(handles)));
}

Window::Window(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

Window::~Window() = default;

std::vector<DisplayMode> Window::GetDisplayModes() const {
    std::vector<DisplayMode> modes;
    const int display = SDL_GetWindowDisplayIndex(handles->window);
    if (display < 0)
        return modes;
    // A failed count is negative, so the loop does not run and the list stays empty.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
            continue;
        // The display lists a size once for each refresh rate and pixel format.
        const DisplayMode size{static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h)};
        // 1920x1080 at 60 Hz and again at 144 Hz are two modes of the display but one entry here.
        if (std::find(modes.begin(), modes.end(), size) == modes.end())
            modes.push_back(size);
    }
    return modes;
}

uint32_t Window::GetWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles->window, &w, &h);
    return static_cast<uint32_t>(w);
}

uint32_t Window::GetHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(handles->window, &w, &h);
    return static_cast<uint32_t>(h);
}

bool Window::IsMinimised() const {
    return (SDL_GetWindowFlags(handles->window) & SDL_WINDOW_MINIMIZED) != 0;
}

uint64_t Window::GetSystemId() const {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the structure, so it must be set ahead of the call.
    SDL_VERSION(&info.version);
    // BringToFront can use X11 ids only, so a window on any other display system gives 0.
    if (!SDL_GetWindowWMInfo(handles->window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return info.info.x11.window;
}

namespace {

// An id that names no window makes the display report an error, which must not end the process.
int IgnoreDisplayError(Display*, XErrorEvent*) {
    return 0;
}

// Asks the window manager, where there is one, to make the window the active one.
void AskToActivate(Display* display, ::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // asked by an application
    event.xclient.data.l[1] = CurrentTime;
    // The request goes to the root window with both substructure masks, because that is where a
    // window manager listens. When none runs, nothing acts on it.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

} // namespace

bool Window::BringToFront(uint64_t systemId) {
    if (systemId == 0)
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    // Xlib's default handler ends the process on such an error. The handler belongs to the whole
    // process and not to this connection, so the previous one is put back below.
    const auto previous = XSetErrorHandler(IgnoreDisplayError);
    const auto window = static_cast<::Window>(systemId);
    XWindowAttributes attributes;
    const bool exists = XGetWindowAttributes(display, window, &attributes) != 0;
    if (exists) {
        XMapRaised(display, window);
        AskToActivate(display, window);
    }
    // Xlib buffers requests. This sends them and waits for their errors while the ignoring handler
    // is still set; a window that vanished after the check would otherwise be reported to the
    // previous handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return exists;
}

uint32_t Window::GetWindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles->window, &w, &h);
    return static_cast<uint32_t>(w);
}

uint32_t Window::GetWindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(handles->window, &w, &h);
    return static_cast<uint32_t>(h);
}

bool Window::MakeCurrent() {
    return SDL_GL_MakeCurrent(handles->window, handles->context) == 0;
}

void Window::ReleaseCurrent() {
    SDL_GL_MakeCurrent(handles->window, nullptr);
}

void Window::Swap() {
    SDL_GL_SwapWindow(handles->window);
}

void Window::SetVsync(bool on) {
    // Acts on the context that is current on the calling thread, so MakeCurrent comes first.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::ConfineCursor(bool on) {
    SDL_SetWindowMouseGrab(handles->window, on ? SDL_TRUE : SDL_FALSE);
}

void Window::ShowCursor(bool on) {
    SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::IsCursorShown() const {
    // SDL_QUERY reads the state without changing it.
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

// Drains SDL's queue and translates the events the program uses. A `continue` inside the switch
// moves on to the next SDL event, which skips the push_back at the end of the loop. SDL expects
// this on the thread that started its video part, which is the one that first called Create.
std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        switch (e.type) {
        case SDL_QUIT:
            out.type = WindowEventType::Close;
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this one whether the user or the program changed the size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.type = WindowEventType::Resize;
                out.x = e.window.data1;
                out.y = e.window.data2;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = WindowEventType::Focus;
                out.down = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            } else {
                continue;
            }
            break;
        case SDL_MOUSEMOTION:
            out.type = WindowEventType::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = WindowEventType::MouseButton;
            out.x = e.button.x;
            out.y = e.button.y;
            out.button = e.button.button;
            out.down = e.type == SDL_MOUSEBUTTONDOWN;
            // SDL counts clicks in a row: the second gives 2 and is marked, a third gives 3 and is
            // not. The release carries the count of its press, so it is marked as well.
            out.doubleClick = e.button.clicks == 2;
            break;
        case SDL_MOUSEWHEEL:
            out.type = WindowEventType::MouseWheel;
            // Vertical notches, positive when the wheel turns away from the user; purely sideways
            // scrolling arrives as 0.
            out.button = e.wheel.y;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = WindowEventType::Key;
            // The scan code stands for the key's place on the keyboard, whatever the layout. A
            // held key repeats as further events with `down` set.
            out.button = static_cast<int32_t>(e.key.keysym.scancode);
            out.down = e.type == SDL_KEYDOWN;
            break;
        case SDL_TEXTINPUT:
            out.type = WindowEventType::Text;
            out.text = e.text.text;
            break;
        default:
            continue;
        }
        events.push_back(out);
    }
    return events;
}

} // namespace Platform
