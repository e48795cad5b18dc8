/*
 * Shows who leads a multiplayer game, by how much, and the time left. The constructor registers a
 * reaction through which a layout window hands itself in and has its labels found. Update then
 * reads the session's score status and writes it to those labels.
 */
#include "Game/Client/UI/Hud/ScoreWindow.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/UI/IWindow.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"

#include <boost/format.hpp>

namespace WK_UI {

namespace {

enum ScoreSide : int {
    kSideGood = 1,
    kSideEven = 3,
};
constexpr int kNoTimeLimit = -1;
constexpr unsigned kSecondsPerMinute = 60;

// Accepts null, so a label that was not found is skipped and the others are still written.
void Write(IWindow* window, const std::string& text) {
    if (window)
        window->SetText(text);
}

} // namespace

ScoreWindow::ScoreWindow() {
    // The delegate keeps this pointer, so the object must outlive any firing of the reaction.
    g_core->GetReactionRegistry()->Register(
        new StdHandlerDelegate<ScoreWindow>("Score.Register", this, &ScoreWindow::Register));
}

int ScoreWindow::Register(IWindow& firing, Message&) {
    if (!g_main || !g_main->IsMultiplayerGame()) {
        firing.SetProperty(kPropertyVisible, 0);
        window = nullptr;
        return 0;
    }
    window = &firing;
    window->SetProperty(kPropertyVisible, 1);
    leader = window->FindChild("Leader");
    score = window->FindChild("Score");
    timeLeft = window->FindChild("TimeLeft");
    return 1;
}

// Any side other than the two named values reads as "Evil".
std::string ScoreWindow::LeaderText(int side) {
    return side == kSideEven ? "Even" : side == kSideGood ? "Good" : "Evil";
}

// Minutes are not carried into hours: 125 gives "02:05" and 3600 gives "60:00". Apart from
// kNoTimeLimit the value must not be negative, since it is cast to unsigned.
std::string ScoreWindow::TimeText(int secondsLeft) {
    if (secondsLeft == kNoTimeLimit)
        return "No Limit";
    const auto seconds = static_cast<unsigned>(secondsLeft);
    return (boost::format("%1$02d:%2$02d") % (seconds / kSecondsPerMinute) % (seconds % kSecondsPerMinute))
        .str();
}

int ScoreWindow::Update() {
    const clClientHandler* session = g_main ? g_main->GetClientHandler() : nullptr;
    if (!session)
        return 1;
    // These starting values read as "Even", 0 and "No Limit" wherever GetScoreStatus leaves an
    // argument unchanged.
    int side = kSideEven;
    int difference = 0;
    int secondsLeft = kNoTimeLimit;
    session->GetScoreStatus(side, difference, secondsLeft);
    Write(leader, LeaderText(side));
    Write(score, (boost::format("%1%") % difference).str());
    Write(timeLeft, TimeText(secondsLeft));
    return 1;
}

} // namespace WK_UI
