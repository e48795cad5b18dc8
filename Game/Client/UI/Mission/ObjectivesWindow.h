// The mission objectives of the local player: a modal window of the in-game layout that lists them in
// two groups, primary and secondary, at most eight rows each, marks the finished ones with a check box
// (a complete objective unchecked, a failed one checked), shows the detail text of the row the player
// clicks, and pauses a game that is not a multiplayer game while it is open.
//
// Window ids inside it, for row i of 0 to 7, primary then secondary:
//   140 + i, 150 + i   the title text; a click on it shows the objective's detail
//   180 + i, 190 + i   the row, visible while it holds an objective
//   200 + i, 210 + i   the check box, visible for a finished objective
//   160 + i, 170 + i   the marker of the row whose detail shows
//   136                every window of this id receives the detail text
//
// The session fills it before every showing (clClientHandler::ToggleObjectivesWindow). GameUI owns the
// one instance; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace WK_UI {

class ObjectivesWindow {
public:
    enum State : uint8_t { Open = 0, Complete = 1, Failed = 2 };

    struct ObjectiveRecord {
        int32_t id = 0;
        std::string title;
        std::string detail;
        uint8_t state = Open;
    };

    static constexpr int32_t kRows = 8;
    static constexpr int32_t kDetailId = 136;
    static constexpr int32_t kTitleId = 140;
    static constexpr int32_t kMarkerId = 160;
    static constexpr int32_t kRowId = 180;
    static constexpr int32_t kCheckId = 200;
    // The secondary group's ids lie this far above the primary group's.
    static constexpr int32_t kSecondaryBase = 10;
    // A row's windows lie this far apart, so that any of them names the row.
    static constexpr int32_t kRoleStride = 20;
    static constexpr uint32_t kOpenTextColour = 0xFFFFFFFF;
    static constexpr uint32_t kFinishedTextColour = 0xFFA0A0A0;

    ObjectivesWindow() = default;
    ObjectivesWindow(const ObjectivesWindow&) = delete;
    ObjectivesWindow& operator=(const ObjectivesWindow&) = delete;

    // Binds the layout's window, takes its keys and events, and empties both lists. Null does nothing.
    void Register(IWindow* window);
    void AddObjective(int32_t id, bool primary, const std::string& title, const std::string& detail);
    // Every entry of that id in both lists.
    void SetObjectiveState(uint8_t state, int32_t id);
    void ClearObjectives();
    // Shows it modal and pauses a game that may be paused; nothing without a registered window.
    void Show();
    // Ends the modal state, hides it and lets a game that it paused go on.
    void Hide();
    // The detail of the row that the clicked window belongs to.
    void ShowDetails(IWindow* clicked);
    void Refresh();
    // The window's event callback: a click makes it modal again, Esc and Enter close it. Always 1.
    int32_t OnWindowEvent(IWindow& window, Message* message);

    // Every window of the tree whose id is `id`, the root included.
    static void SetTextById(IWindow* window, int32_t id, const std::string& text);
    static void SetVisibleById(IWindow* window, int32_t id, bool visible);

    bool IsShown() const;
    IWindow* GetWindow() const { return currentWindow; }
    const std::vector<ObjectiveRecord>& GetPrimary() const { return primary; }
    const std::vector<ObjectiveRecord>& GetSecondary() const { return secondary; }
    double GetSavedSpeed() const { return savedSpeed; }

private:
    void RefreshGroup(const std::vector<ObjectiveRecord>& list, int32_t base);
    void ShowGroupDetail(const std::vector<ObjectiveRecord>& list, int32_t base, int32_t slot);
    // A game that the window may pause: neither hosted nor joined.
    static bool MayPause();
    static void TogglePause(double speed);

    IWindow* registeredWindow = nullptr;
    IWindow* currentWindow = nullptr;
    std::vector<ObjectiveRecord> primary;
    std::vector<ObjectiveRecord> secondary;
    double savedSpeed = 0.0;
};

} // namespace WK_UI
