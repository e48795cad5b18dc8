// The summary page of the game-over screen: 29 texts of the local player's game statistics (mission
// time, scores, unit, building and scroll counts, resource averages and maxima, actions per minute),
// taken from the session's record, which the server fills at the end of a game. The value of key k goes
// into the window's child of index k.
//
// GameUI owns the one instance; main thread only.
#pragma once

#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <map>
#include <string>

namespace WK_UI {

class StatisticsWindow {
public:
    // How an entry's value reads.
    enum Kind : int32_t { KindNumber = 0, KindTime = 2, KindNone = 3 };

    struct StatisticsEntry {
        int32_t kind = KindNumber;
        float value = 0.0f;
    };

    StatisticsWindow() = default;
    StatisticsWindow(const StatisticsWindow&) = delete;
    StatisticsWindow& operator=(const StatisticsWindow&) = delete;

    // Modal while shown; the values are taken anew every time, and written only when it shows.
    void Show(bool visible);
    // A number truncated, a time as h:mm:ss, "N/A" for none, "" for another kind.
    static std::string FormatValue(int32_t kind, float value);
    void WriteTexts() const;

    void SetWindow(IWindow* bound) { window = bound; }
    IWindow* GetWindow() const { return window; }
    const std::map<int32_t, StatisticsEntry>& GetEntries() const { return entries; }
    uint32_t GetShownAt() const { return shownAt; }

private:
    void FillEntries();

    IWindow* window = nullptr;
    std::map<int32_t, StatisticsEntry> entries;
    uint32_t shownAt = 0;
};

} // namespace WK_UI
