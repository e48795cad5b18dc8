/*
 * Runs a program as a child process with its home folder moved, finds its windows through Xlib,
 * reads their pixels, and sends input by running xdotool. A test normally calls Start, passes the
 * ids from FindWindows to the window functions, then asks for an end with CloseWindow and collects
 * the exit code with WaitForExit. Two pieces of state are shared across the test process, each
 * behind its own mutex: the X connection and the set of running pids. Failures come back as false,
 * an empty result or nullopt, though the file system helpers that copy and link can throw.
 */
#include "Tests/Play/PlayProgram.h"

#include "Platform/SharedLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Tests {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);

// A request about a window that went away or is not mapped yet fails that request alone. Xlib's own
// handler would end the test process at once and leave the program running behind it.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib ignores this value. The failed request still reports its error through its own return,
    // such as a zero status or a null image, which is what the callers test.
    return 0;
}

// One connection for the whole test process, made before the first program starts. The X server
// leaves a client that connects while another holds the server grabbed waiting for ever, and a
// starting program grabs it now and then; a connection made before that is served again afterwards.
std::mutex displayLock;

Display* SharedDisplay() {
    // Made once, on the first call. The handler goes in before the connection opens, and a failed
    // open is kept as null, so later calls do not try again.
    static Display* const display = [] {
        XSetErrorHandler(IgnoreError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

// The shared connection, for one caller at a time.
class DisplayHandle {
public:
    // Holds a plain mutex for the lifetime of the object, so a function that has a handle must not
    // call another that makes one: it would wait for itself. SaveScreenshot therefore leaves the
    // handle to CaptureWindow.
    DisplayHandle() : lock(displayLock), display(SharedDisplay()) {}
    Display* get() const { return display; }
    explicit operator bool() const { return display != nullptr; }

private:
    // Declared before the pointer because members are initialised in this order: the lock is
    // already held when SharedDisplay runs.
    std::lock_guard<std::mutex> lock;
    Display* display;
};

// The programs still running, ended when the test process exits however it does.
std::mutex runningLock;
std::set<pid_t> running;

// Registered with atexit by the first successful Start, which is after the set was constructed, so
// it runs before the set is destroyed.
void EndRunningPrograms() {
    const std::lock_guard lock(runningLock);
    for (const pid_t pid : running)
        kill(pid, SIGKILL);
}

// Called once waitpid has reaped the child. From then on the system may give the number to another
// process, which EndRunningPrograms must not kill.
void Forget(pid_t pid) {
    const std::lock_guard lock(runningLock);
    running.erase(pid);
}

// The environment of the test with HOME and the documents folder moved to `home`.
std::vector<std::string> ProgramEnvironment(const std::filesystem::path& home) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        // A search that may only match at position 0 is a prefix test. The old entries are dropped
        // rather than followed by new ones, since a duplicated name would leave it open which
        // value the program reads.
        if (variable.rfind("HOME=", 0) != 0 && variable.rfind("XDG_DOCUMENTS_DIR=", 0) != 0 &&
            variable.rfind("XDG_CONFIG_HOME=", 0) != 0)
            variables.push_back(variable);
    }
    variables.push_back("HOME=" + home.string());
    variables.push_back("XDG_DOCUMENTS_DIR=" + (home / "Documents").string());
    variables.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
    return variables;
}

// The pointers lead into the strings themselves, so the vector passed in has to outlive them and
// stay unchanged. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Walks the window tree depth first and appends each window whose whole title matches. A window
// that vanishes during the walk only fails its own queries and is passed over.
void CollectWindows(Display* display, Window window, const std::string& title,
                    std::vector<unsigned long>& found) {
    // The name's bytes, whether the window stores it as Latin-1 or as UTF-8 text.
    XTextProperty name;
    if (XGetWMName(display, window, &name) && name.value) {
        if (title == std::string(reinterpret_cast<const char*>(name.value), name.nitems))
            found.push_back(window);
        XFree(name.value);
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; ++i)
        CollectWindows(display, children[i], title, found);
    if (children)
        XFree(children);
}

} // namespace

PlayProgram::PlayProgram(std::filesystem::path program, std::filesystem::path home)
    : program(std::move(program)), home(std::move(home)) {}

PlayProgram::~PlayProgram() {
    // Holds only while a child is unreaped, as WaitForExit sets pid to -1. The check matters: kill
    // with -1 would signal every process the user may signal. The wait after the kill leaves no
    // zombie behind.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Forget(pid);
    }
}

bool PlayProgram::Start(const std::vector<std::string>& arguments) {
    // Connects now, while nothing of the program can hold the server.
    static_cast<void>(DisplayHandle());
    std::filesystem::create_directories(home);
    // These two vectors own the text that args and env point to, so they must live until
    // posix_spawn returns.
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = ProgramEnvironment(home);
    auto args = Pointers(argv);
    auto env = Pointers(environment);
    pid_t child = -1;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, args.data(), env.data()) != 0)
        return false;
    pid = child;
    // A static initialiser runs once, so further starts do not register the function again.
    static const bool endsAtExit = std::atexit(EndRunningPrograms) == 0;
    static_cast<void>(endsAtExit);
    const std::lock_guard lock(runningLock);
    running.insert(child);
    return true;
}

// Polls, so that the timeout can be kept. The result is empty for a timeout, for an end by signal
// and when there is no child. After a timeout pid is kept, so the call can be repeated and the
// destructor still ends the program; after an exit the code is given out just once.
std::optional<int> PlayProgram::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid > 0) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            Forget(pid);
            pid = -1;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

std::optional<uint64_t> PlayProgram::ResidentBytes() const {
    if (pid <= 0)
        return std::nullopt;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // Six characters are cut off, stoull skips the blanks and stops before the unit: 123456 kB
    // becomes 126418944 bytes. A process that has ended but is not reaped has no such line and
    // gives nullopt.
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:     123456 kB"
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024;
    }
    return std::nullopt;
}

std::filesystem::path BuiltProgram() {
    return Platform::ExecutableFolder() / "sablecrest";
}

// Builds a runnable folder without the files named in `missing`. The folder must not already hold
// these files or a Data entry, because copying and linking throw when the target exists.
std::filesystem::path ProgramCopy(const std::filesystem::path& folder,
                                  std::initializer_list<const char*> missing) {
    namespace fs = std::filesystem;
    const fs::path built = BuiltProgram().parent_path();
    fs::create_directories(folder);
    for (const char* file : {"sablecrest", "libStockpile.so", "wkCore.so", "server.so"}) {
        if (std::find_if(missing.begin(), missing.end(),
                         [&](const char* m) { return fs::path(m) == file; }) == missing.end())
            fs::copy_file(built / file, folder / file);
    }
    // Data is a link and not a copy, so a write below it would reach the real files.
    fs::create_directory_symlink(built / "Data", folder / "Data");
    return folder / "sablecrest";
}

// Makes a copy in which one data file is replaced, or absent when there is no replacement. An
// empty string still counts as a replacement and gives an empty file.
std::filesystem::path ProgramCopyWithData(const std::filesystem::path& folder,
                                          const std::filesystem::path& file,
                                          const std::optional<std::string>& replacement) {
    namespace fs = std::filesystem;
    const fs::path program = ProgramCopy(folder);
    // Removes the link alone, not what it leads to. With the link in place, the steps below would
    // work inside the real folder.
    fs::remove(folder / "Data");
    // Links to the real entries at each level down the file's path; the file itself is left out.
    fs::path real = BuiltProgram().parent_path() / "Data";
    fs::path copy = folder / "Data";
    // For "a/b.txt" the first round makes Data and links everything but "a"; the second makes
    // Data/a and links everything but "b.txt". Afterwards `copy` is Data/a/b.txt, a path where
    // nothing exists yet.
    for (const fs::path& part : file) {
        fs::create_directory(copy);
        for (const fs::directory_entry& entry : fs::directory_iterator(real))
            if (entry.path().filename() != part)
                fs::create_symlink(entry.path(), copy / entry.path().filename());
        real /= part;
        copy /= part;
    }
    if (replacement)
        std::ofstream(copy, std::ios::binary) << *replacement;
    return program;
}

// Returns the matches of the first search that has any, without waiting for further windows. It
// searches at least once, even with a timeout of zero, and keeps the display locked throughout, so
// other threads' window calls wait.
std::vector<unsigned long> FindWindows(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<unsigned long> found;
    const DisplayHandle display;
    if (!display)
        return found;
    for (;;) {
        CollectWindows(display.get(), DefaultRootWindow(display.get()), title, found);
        if (!found.empty() || std::chrono::steady_clock::now() > deadline)
            return found;
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Counts the root window's direct children, whether mapped or not. Zero also stands for a failed
// query.
size_t CountTopLevelWindows() {
    const DisplayHandle display;
    if (!display)
        return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display.get(), DefaultRootWindow(display.get()), &root, &parent, &children, &count))
        return 0;
    if (children)
        XFree(children);
    return count;
}

// Asks the program to close, as a window manager's close button does, and leaves the rest to it.
// True means the message was sent, not that the window is gone.
bool CloseWindow(unsigned long window) {
    const DisplayHandle display;
    if (!display)
        return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(display.get(), window, False, NoEventMask, &event) != 0;
    // Pushes the message out of Xlib's buffer and waits until the server has handled it.
    XSync(display.get(), False);
    return sent;
}

std::optional<uint32_t> WindowPixel(unsigned long window, int32_t x, int32_t y) {
    const DisplayHandle display;
    if (!display)
        return std::nullopt;
    // Fails for a point outside the window or a window that is not viewable, which ends in
    // nullopt.
    XImage* image = XGetImage(display.get(), window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    // Keeps the lower 24 bits, so whatever the server puts in the top byte cannot upset a
    // comparison with a colour.
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixel;
}

// The share of the rectangle's pixels that differ, from 0 to 1. Pictures of different sizes and
// empty rectangles count as wholly changed. Only the right and bottom edges are clipped, while the
// divisor stays w * h: a 10 x 10 area with half its columns past the edge gives at most 0.5.
double Picture::Changed(const Picture& other, int32_t x, int32_t y, int32_t w, int32_t h) const {
    if (other.width != width || other.height != height || w <= 0 || h <= 0)
        return 1.0;
    int64_t changed = 0;
    for (int32_t row = y; row < y + h && row < height; ++row)
        for (int32_t column = x; column < x + w && column < width; ++column)
            changed += At(column, row) != other.At(column, row);
    return static_cast<double>(changed) / (static_cast<double>(w) * h);
}

std::optional<Picture> CaptureWindow(unsigned long window) {
    const DisplayHandle display;
    if (!display)
        return std::nullopt;
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, so one that is still unmapped gives no
    // picture and the caller can try again.
    if (!XGetWindowAttributes(display.get(), window, &attributes) || attributes.map_state != IsViewable)
        return std::nullopt;
    XImage* image = XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Picture picture{image->width, image->height, {}};
    picture.pixels.reserve(static_cast<size_t>(image->width) * image->height);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            picture.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFu));
    XDestroyImage(image);
    return picture;
}

bool SaveScreenshot(unsigned long window, const std::filesystem::path& file) {
    const auto picture = CaptureWindow(window);
    if (!picture)
        return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; surface && y < picture->height; ++y) {
        // Rows are found by the pitch, which may be larger than four bytes times the width.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < picture->width; ++x) {
            const uint32_t pixel = picture->At(x, y);
            // RGBA32 names the order of the bytes in memory on any machine: 0x303A45 is stored as
            // 30 3A 45 FF. The alpha is set to opaque.
            row[x * 4 + 0] = static_cast<uint8_t>(pixel >> 16);
            row[x * 4 + 1] = static_cast<uint8_t>(pixel >> 8);
            row[x * 4 + 2] = static_cast<uint8_t>(pixel);
            row[x * 4 + 3] = 0xFF;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // Without a surface the loop above was skipped and this gives false; SDL_FreeSurface accepts
    // null.
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

namespace {

// Runs xdotool with the arguments on the test's display; true when it succeeded.
bool RunXdotool(const std::string& arguments) {
    // A bound on the wait, so that a server that does not answer fails the step instead of the run.
    return std::system(("timeout 30 xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// A piece of an xdotool command line, with x and y counted from the window's own corner. Pieces
// are chained so that one xdotool run does a whole gesture.
std::string At(unsigned long window, int32_t x, int32_t y) {
    return "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " + std::to_string(y);
}

} // namespace

bool Click(unsigned long window, int32_t x, int32_t y, int button) {
    // The move comes first and alone, so that the program sees the pointer there before the press.
    return RunXdotool(At(window, x, y) + " sleep 0.15 mousedown " + std::to_string(button) +
                      " sleep 0.1 mouseup " + std::to_string(button));
}

bool Drag(unsigned long window, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int button) {
    constexpr int kSteps = 8;
    std::string script = At(window, x0, y0) + " sleep 0.15 mousedown " + std::to_string(button);
    // Moves in steps with the button held, so the program sees motion and not one jump.
    // Multiplying before dividing makes the last step land exactly on the end: over 50 pixels the
    // steps are 6, 12, 18 and so on up to 50.
    for (int step = 1; step <= kSteps; ++step)
        script += " sleep 0.05 " + At(window, x0 + (x1 - x0) * step / kSteps, y0 + (y1 - y0) * step / kSteps);
    return RunXdotool(script + " sleep 0.15 mouseup " + std::to_string(button));
}

// The key goes to whichever window has the focus, so the focus is set first and given a moment to
// arrive.
bool PressKey(unsigned long window, const std::string& key) {
    return RunXdotool("windowfocus " + std::to_string(window) + " sleep 0.1 key " + key);
}

bool TypeText(unsigned long window, const std::string& text) {
    // One argument to the shell, whatever the text holds.
    std::string quoted = "'";
    // Within single quotes the shell takes everything literally but the quote itself. That one
    // closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    return RunXdotool("windowfocus " + std::to_string(window) + " sleep 0.1 type --delay 60 " + quoted);
}

bool RaiseWindow(unsigned long window) {
    return RunXdotool("windowraise " + std::to_string(window) + " sleep 0.2");
}

namespace {

// Viewable means that the window and all its ancestors are mapped. A window that no longer exists
// counts as not on screen.
bool OnScreen(Display* display, unsigned long window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

} // namespace

bool HideWindow(unsigned long window) {
    const DisplayHandle display;
    if (!display)
        return false;
    XUnmapWindow(display.get(), window);
    // Has the server carry out the unmapping before its state is asked for.
    XSync(display.get(), False);
    return !OnScreen(display.get(), window);
}

bool IsWindowShown(unsigned long window) {
    const DisplayHandle display;
    return display && OnScreen(display.get(), window);
}

// Gives an empty string when there is no log file, since the iterator of a stream that failed to
// open equals the end iterator.
std::string ReadProgramLog(const std::filesystem::path& home) {
    std::ifstream in(home / "Documents" / "Sablecrest" / "sablecrest.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Tests
