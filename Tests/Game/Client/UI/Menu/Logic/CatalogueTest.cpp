// The reaction catalogue against the shipped data: GameUI registers every reaction of its table, and
// every reaction that a shipped layout fires exists once the interface of a running game stands.
#include "Tests/Game/Client/UI/Logic/InterfaceTest.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Engine/Api/wkIWindowLoader.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Menu/Options.h"
#include "Stockpile/Folders.h"
#include "Stockpile/Scripting.h"
#include "Stockpile/Xml.h"

#include <boost/algorithm/string/split.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Tests {
namespace {

// In registration order.
const char* const kCatalogue[] = {
    "CheatMoney",
    "CheatFood",
    "CheatSpirit",
    "CheatCap",
    "RegisterFindUnit",
    "InitUnitTypesSlots",
    "RegisterLoadDlg",
    "RegisterSaveDlg",
    "HideLoadDlg",
    "FillUnitSelect",
    "UnitSelectionChanged",
    "RegisterToolTip",
    "FocusCamera",
    "GroupIconClick",
    "GroupIconDblClick",
    "SelectInside",
    "RegisterInventorySlot",
    "RegisterScrollSlot",
    "RegisterAbilitySlot",
    "RefreshSelectedUnitInfo",
    "RegisterMoveAquireSlot",
    "RegisterProductionSlot",
    "SpiritPercentage",
    "RegisterStatisticsWindow",
    "FindUnit",
    "FindShowUnitStory",
    "KeepClickIcon",
    "RegisterHintBox",
    "HideHintBox",
    "ReplayHintAudio",
    "HideHintBoxAlt",
    "RegisterTutorialHintBox",
    "RegisterObjectivesWindow",
    "HideObjectivesWindow",
    "ShowObjectiveDetails",
    "RegisterHelpWindow",
    "RegisterGameOverWindow",
    "RegisterTutorialNavigatorWindow",
    "TutorialNavigatorNext",
    "TutorialNavigatorClose",
    "TutorialNavigatorReload",
    "TutorialNavigatorNextConfirmed",
    "TutorialNavigatorCloseConfirmed",
    "TutorialNavigatorReloadConfirmed",
    "ConfirmReturn2MainMenu",
    "ClueNext",
    "CluePlay",
    "CluePause",
    "ClueRewind",
    "ClueFastForward",
    "GameOverSaveReplay",
    "GameOverNext",
    "GameOverReplay",
    "GameOverMenu",
    "GameOverShowSummary",
    "HideMe",
    "HideParent",
    "UseScroll",
    "ShowUnitsStory",
    "RegisterSaveReplayDlg",
    "ReplayLoadDeleteConfirmed",
    "ReplaySaveDeleteConfirmed",
    "ReplaySaveConfirmed",
    "SwitchInGameMenu",
    "RestoreDefaultIcon",
    "RegisterOptionsDlg",
    "ReloadOptions",
    "UnitActionsIcons",
    "UnitMove",
    "UnitAttack",
    "UnitPatrol",
    "UnitStop",
    "UnitAutoAbilities",
    "UnitAggressive",
    "UseSpecialAbility",
    "UnitFollow",
    "UnitLeave",
    "UnitLeaveAll",
    "LeaveQuickly",
    "SpecialAbilities",
    "UseItem",
    "ItemIsReady",
    "UnitUpgrade",
    "BuildingAbandon",
    "DoCancel",
    "CancelUpgradeOrProduce",
    "SelectedUnitIsScroll",
    "BuildingRepair",
    "BuildingNeedRepair",
    "BuildingProduce",
    "ItemProduceDelayed",
    "DoBack",
    "BuildingIsNeutral",
    "BuildingIsMine",
    "CanAbandon",
    "CanAcquire",
    "ExitGame",
    "CheckForPatch",
    "StartFadeTransition",
    "CaptureCurrentWindows",
    "StartSinglePlayer",
    "StartTutorial",
    "StartMultiPlayer",
    "StartNetworkClient",
    "Dropdown",
    "IsEverybodyReady",
    "Disconnect",
    "LoadSavedGame",
    "ConfirmLoadingSave",
    "ValidSaveFileName",
    "ConfirmSaveFileOverwrite",
    "DoSaveGame",
    "Ask2Delete",
    "DoDeleteSave",
    "SetRally",
    "ResetRally",
};

// The attributes that name reactions, several separated by ";".
const char* const kEventAttributes[] = {
    "onLoad",      "onRefresh",  "onHover",  "onClick",       "onSecondaryClick",
    "onFocusLost", "onActivate", "onSlide",  "onDoubleClick", "onSecondaryDoubleClick",
    "onShow",      "onEditKey",  "onChange", "onKey",         "enableIf",
    "showIf",      "pull",
};
// The steps of a layout's own reactions that name another.
const char* const kSteps[] = {"fire", "if", "attach"};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every reaction name that the element and its descendants fire, with the line that fires it.
void CollectFired(Xml::Element element, const std::string& file, std::map<std::string, std::string>& fired) {
    const auto add = [&](const char* names) {
        std::vector<std::string> parts;
        boost::split(parts, std::string(names), [](char c) { return c == ';'; });
        for (const std::string& name : parts)
            if (!name.empty())
                fired.emplace(name, file + ":" + std::to_string(element.Line()));
    };
    for (const char* attribute : kEventAttributes)
        if (const char* names = element.Raw(attribute))
            add(names);
    for (const char* step : kSteps)
        if (element.Name() == step)
            if (const char* name = element.Raw("reaction"))
                add(name);
    for (Xml::Element child : element.Children())
        CollectFired(child, file, fired);
}

struct ShippedLayout {
    std::filesystem::path file;
    // The path the loader takes ("UI/in-game_menu.xml").
    std::string dataPath;
    // A layout with a window of its own loads; an included one holds definitions only.
    bool hasWindow = false;
};

// The layouts that the game ships, but the window system's samples, which its own tests fire.
std::vector<ShippedLayout> ShippedLayouts() {
    std::vector<ShippedLayout> layouts;
    const std::filesystem::path data = Folders::DataFolder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".xml" || entry.path().parent_path().filename() == "Samples")
            continue;
        const std::string dataPath = std::filesystem::relative(entry.path(), data).generic_string();
        auto document = Xml::Document::Parse(ReadFile(entry.path()), dataPath);
        if (!document || document.Root().Name() != "layout")
            continue;
        layouts.push_back({entry.path(), dataPath, static_cast<bool>(document.Root().Child("window"))});
    }
    return layouts;
}

using Catalogue = InterfaceTest;

TEST_F(Catalogue, RegistersEveryReactionOfItsTable) {
    WK_UI::GameUI ui;
    for (const char* name : kCatalogue)
        EXPECT_NE(Registry().Find(name), nullptr) << name;
}

TEST_F(Catalogue, EveryReactionThatAShippedLayoutFiresExists) {
    WK_UI::GameUI ui;
    // The interface of a running game: the menu was shown before, and the map's display stands with its
    // own reactions and those of every window that it brings.
    ASSERT_TRUE(ui.GetOptions()->LoadLayout("options.xml"));
    ui.LoadInGameUI();
    const std::vector<ShippedLayout> layouts = ShippedLayouts();
    ASSERT_FALSE(layouts.empty());
    std::map<std::string, std::string> fired;
    for (const ShippedLayout& layout : layouts) {
        if (layout.hasWindow) {
            std::shared_ptr<WK_UI::IWindow> window;
            EXPECT_TRUE(core.GetWindowLoader()->Load(layout.dataPath, window, kLayoutGoodSkin, 0))
                << layout.dataPath;
            core.GetWindowUnloader()->Unload(window);
        }
        auto document = Xml::Document::Parse(ReadFile(layout.file), layout.dataPath);
        CollectFired(document.Root(), layout.dataPath, fired);
    }
    EXPECT_GT(fired.size(), 50u);
    for (const auto& [name, where] : fired)
        EXPECT_NE(Registry().Find(name), nullptr)
            << where << " fires \"" << name << "\", which does not exist";
}

TEST_F(Catalogue, TheActionsOfTheProgramsOwnMessageBoxesExist) {
    WK_UI::GameUI ui;
    ASSERT_TRUE(ui.GetOptions()->LoadLayout("options.xml"));
    ui.LoadInGameUI();
    // A lost connection in the lobby, in a game and in a replay; a refused join; the patch check.
    for (const char* name : {"LobbyCancel", "Lan2JoinFromCode", "Return2MainMenu", "MessageBox.Dummy"})
        EXPECT_NE(Registry().Find(name), nullptr) << name;
}

TEST(InterfaceSettings, TheReplayLoopIsInTheLuaConfigurationWithItsDefault) {
    Scripting::State& lua = Scripting::GetMainState();
    ASSERT_TRUE(Scripting::DoString(lua, "loop_replays_seen = cfg.cl_loop_replays", true));
    lua_getglobal(lua.Lua(), "loop_replays_seen");
    EXPECT_TRUE(lua_isboolean(lua.Lua(), -1));
    EXPECT_FALSE(lua_toboolean(lua.Lua(), -1));
    lua_pop(lua.Lua(), 1);
}

} // namespace
} // namespace Tests
