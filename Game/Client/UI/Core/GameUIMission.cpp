// GameUI's mission windows: the hint box, the objectives, the House of Wisdom, the help highlights, the
// game-over and statistics windows, the clue screen, the tutorial navigator and the fader.
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Mission/FaderWnd.h"
#include "Game/Client/UI/Mission/GameOverWnd.h"
#include "Game/Client/UI/Mission/HintBox.h"
#include "Game/Client/UI/Mission/HouseOfWisdomWnd.h"
#include "Game/Client/UI/Mission/ObjectivesWindow.h"
#include "Game/Client/UI/Mission/StatisticsWindow.h"
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"
#include "Game/Client/UI/Mission/UIHelp.h"
#include "Game/Client/UI/Mission/wkClueScreen.h"

namespace WK_UI {

namespace {

// The new object stands before the old one goes, as the layout's registrations reach the new one.
template <typename T>
void Renew(std::unique_ptr<T>& holder) {
    std::unique_ptr<T> made = std::make_unique<T>();
    holder.swap(made);
}

} // namespace

void GameUI::CreateMissionWindows() {
    objectivesWindow = std::make_unique<ObjectivesWindow>();
    houseOfWisdom = std::make_unique<HouseOfWisdomWnd>();
    gameOverWindow = std::make_unique<GameOverWnd>(this);
    clueScreen = std::make_unique<wkClueScreen>(this);
    statisticsWindow = std::make_unique<StatisticsWindow>();
}

void GameUI::ReplacePerMapMissionWindows() {
    Renew(hintBox);
    Renew(tutorialNavigator);
    Renew(fader);
    Renew(help);
}

void GameUI::UpdateMissionWindows() {
    if (hintBox)
        hintBox->Update();
    if (help)
        help->Update();
    clueScreen->UpdateProgress();
    if (fader)
        fader->Update();
}

} // namespace WK_UI
