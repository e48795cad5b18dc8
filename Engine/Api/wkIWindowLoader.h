// Loading and unloading of layout files (Docs/data.md, "Layouts").
//
//     std::shared_ptr<WK_UI::IWindow> window;
//     if (!core.GetWindowLoader()->Load("lobby.xml", window, kLayoutEvilSkin, 0)) return false;
//     ...
//     core.GetWindowUnloader()->Unload(window);   // window is null afterwards
//
// A layout that fails to load names its file and line in the log and changes nothing: no window is
// made, no reaction is registered, and `out` keeps what it held.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace WK_UI {
class IWindow;
}

// Load flags.
enum wkLayoutFlags : int32_t {
    kLayoutGoodSkin = 0,
    kLayoutEvilSkin = 1, // attributes written name.evil replace name
};

class wkIWindowLoader {
public:
    // The layout's root window, laid out for the screen but not shown. `reserved` must be 0.
    virtual bool Load(const std::string& file, std::shared_ptr<WK_UI::IWindow>& out, int32_t flags,
                      int32_t reserved) = 0;

protected:
    virtual ~wkIWindowLoader() = default;
};

class wkIWindowUnloader {
public:
    // Takes the window off the screen and ends it, and nulls the holder. Within an event it takes effect
    // when the event has been handled. Others who still hold the window or one of its children keep a
    // safe, detached object.
    virtual void Unload(std::shared_ptr<WK_UI::IWindow>& holder) = 0;

protected:
    virtual ~wkIWindowUnloader() = default;
};
