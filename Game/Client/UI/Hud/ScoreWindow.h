// The score of a multiplayer game: which side leads, by how many points, and how much of the time limit
// is left. The layout registers its window when it loads,
//
//     <window name="Score" onLoad="Score.Register"> <label name="Leader"/> <label name="Score"/>
//       <label name="TimeLeft"/> </window>
//
// and the texts follow the game every frame. Outside a multiplayer game the window hides itself.
// GameUI makes one at start-up and a new one for every map.
#pragma once

#include "Engine/Api/UI/Message.h"

#include <string>

namespace WK_UI {

class IWindow;

class ScoreWindow {
public:
    // Registers "Score.Register". Needs g_core.
    ScoreWindow();
    ScoreWindow(const ScoreWindow&) = delete;
    ScoreWindow& operator=(const ScoreWindow&) = delete;

    // The delegate "Score.Register": the firing window becomes the score window in a multiplayer game
    // (1), and is hidden in any other (0).
    int Register(IWindow& window, Message& message);
    // Once a frame: the three texts from the game's score. Always 1.
    int Update();

    IWindow* GetWindow() const { return window; }

    // The texts, from the leading side (1 good, 2 evil, 3 even), the difference and the seconds left
    // (-1 without a time limit).
    static std::string LeaderText(int side);
    static std::string TimeText(int secondsLeft);

private:
    IWindow* window = nullptr;
    IWindow* leader = nullptr;
    IWindow* score = nullptr;
    IWindow* timeLeft = nullptr;
};

} // namespace WK_UI
