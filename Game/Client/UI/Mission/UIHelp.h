// The help highlights: eleven markers of the in-game layout that a mission script points at (the help
// packet with a help id of 0 to 10), each pulsing until it times out. Slot s is the help window's child
// of id 221 + s. GameUI makes one per loaded map; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <map>

namespace WK_UI {

class UIHelp {
public:
    struct HelpHighlight {
        IWindow* window = nullptr;
        uint32_t timeout = 0; // ms
        bool active = false;
        uint32_t shownAt = 0; // core ms
    };

    static constexpr int32_t kSlots = 11;
    static constexpr int32_t kFirstId = 221;
    static constexpr uint32_t kTimeoutMs = 2000000;

    UIHelp() = default;
    UIHelp(const UIHelp&) = delete;
    UIHelp& operator=(const UIHelp&) = delete;

    // Takes the help window's markers; the window itself shows only with the first highlight.
    void Register(IWindow* window);
    // Shows the help window with that slot's marker alone; another id hides every marker.
    void Show(int32_t slot);
    // Hides the markers and the help window; the highlights go on until they time out.
    void HideAll();
    // Per frame: each active marker pulses, and goes when its time is over.
    void Update();

    IWindow* GetWindow() const { return currentWindow; }
    const std::map<int32_t, HelpHighlight>& GetHighlights() const { return highlights; }

private:
    IWindow* registeredWindow = nullptr;
    IWindow* currentWindow = nullptr;
    std::map<int32_t, HelpHighlight> highlights;
};

} // namespace WK_UI
