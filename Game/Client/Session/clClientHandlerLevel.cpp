// The level start: the client's map, the units that the map places, the rally meshes, and the switch
// into the game view once every player has loaded.
#include "Engine/Api/UI/IMiniMap.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIMap.h"
#include "Engine/Api/wkIWindowManager.h"
#include "Engine/Api/wkIWorld.h"
#include "Game/Client/App/LoadingScreen.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/App/clMain.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Game/Client/UI/Mission/TutorialNavigatorWnd.h"
#include "Game/Client/Units/clRandom.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaUnitTemplateManager.h"
#include "Stockpile/Log.h"

namespace {

// The picture of the map that the minimap shows, beside the map's own files.
constexpr const char* kMinimapSuffix = "_minimap.png";
constexpr const char* kMapsFolder = "maps/";

void SetLoadingStatus(const char* text) {
    if (WK_UI::LoadingScreen* screen = g_main ? g_main->GetLoadingScreen() : nullptr)
        screen->SetStatusText(text);
}

void NextLoadingStage() {
    if (WK_UI::LoadingScreen* screen = g_main ? g_main->GetLoadingScreen() : nullptr)
        screen->NextStage();
}

void ShowLoadingScreen() {
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (ui && ui->GetOptions())
        ui->GetOptions()->Hide();
    if (g_main)
        g_main->SetRenderer(clMain::RendererNone, "");
    if (WK_UI::LoadingScreen* screen = g_main ? g_main->GetLoadingScreen() : nullptr)
        screen->Show();
    SetLoadingStatus("Client: Loading map");
    if (ui)
        ui->LoadInGameUI();
    NextLoadingStage();
}

// "test.xml" -> "maps/test_minimap.png".
std::string MinimapPicture(const std::string& mapName) {
    std::string picture = kMapsFolder;
    picture.append(mapName, 0, mapName.rfind('.'));
    picture.append(kMinimapSuffix);
    return picture;
}

} // namespace

bool clClientHandler::StartLevel(bool fromSavedGame) {
    ShowLoadingScreen();
    // Loading a map frees every model instance of the world, the markers too: they are given back first
    // and made anew on the new map.
    RallyFlagMesh.reset();
    MoveMarkerMesh.reset();
    MoveMarkerShown = false;
    Map = Core->LoadClientMap(MapName);
    if (!Map || !Map->GetMap())
        return false;
    NextLoadingStage();
    CreatePresetUnits();

    const wkMapSize size = Map->GetMap()->GetSize();
    MapWidth = size.width;
    MapHeight = size.height;
    if (clPlayerInfo* local = FindPlayer(LocalSlot); local && !fromSavedGame)
        local->visitedAreas->Resize(size.width, size.height);
    WK_UI::GameUI* ui = g_main ? g_main->GetGameUI() : nullptr;
    if (WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr)
        window->SetMinimapTexture({{MinimapPicture(MapName), {}}, size, FogEnabled ? Map : nullptr});
    ResetVisibilityGrid();
    PostUiEvent({WK_UI::kGameSelectionCleared, -1});

    LoadMarkerMeshes();
    Fade.active = false;
    // The House of Wisdom's questions of this game.
    QuizQuestions.clear();
    if (kaMissionsFlowManager* flow = g_main ? g_main->GetMissionsFlow() : nullptr)
        flow->PickQuizQuestions(QuizQuestions, clRandom::Next);
    NextLoadingStage();
    if (g_main && g_main->IsMultiplayerGame())
        SetLoadingStatus("Waiting For Other Players");
    return true;
}

void clClientHandler::CreatePresetUnits() {
    const kaUnitTemplateManager* templates = g_main ? g_main->GetUnitTemplates() : nullptr;
    if (!templates)
        return;
    for (wkIEntity* entity : Map->GetMap()->GetEntities()) {
        const kaUnitTemplate* unitTemplate = entity && !entity->GetUnitName().empty()
                                                 ? templates->FindByName(entity->GetUnitName(), false)
                                                 : nullptr;
        if (!unitTemplate)
            continue;
        try {
            PresetUnits.push_back(std::make_unique<kaRenderableUnit>(unitTemplate, Core, entity));
        } catch (const kaMissingModelError&) {
            // The unit's constructor has logged the missing model; the entry is left out.
        }
    }
}

bool clClientHandler::EnterGame() {
    if (!g_main || !g_main->SetRenderer(clMain::RendererGame, ""))
        return false;
    if (WK_UI::LoadingScreen* screen = g_main->GetLoadingScreen())
        screen->Hide();
    WK_UI::GameUI* ui = g_main->GetGameUI();
    if (ui && ui->GetOptions() && ui->GetOptions()->IsShown())
        ui->GetOptions()->Hide();
    if (wkIWindowManager* windows = Core->GetWindowManager())
        windows->Hide(nullptr);
    if (Map)
        Map->SetFogEnabled(FogEnabled);
    ShowVisitedAreas();
    if (WK_UI::MainIngameWnd* window = ui ? ui->GetMainWindow() : nullptr)
        window->Show();
    // The tutorial navigator shows through the game of a tutorial mission.
    const kaMissionsFlowManager* flow = g_main->GetMissionsFlow();
    if (WK_UI::TutorialNavigatorWnd* navigator = ui ? ui->GetTutorialNavigator() : nullptr)
        navigator->SetVisible(flow && flow->IsTutorial(MapName));
    return true;
}
