// The mission layouts and the program agree: every reaction that they name is registered once the
// interface stands, and the catalogue holds the mission-flow reactions in their place.
#include "MissionFixture.h"

#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Dialogs/wkMessageBox.h"
#include "Game/Client/UI/Hud/MainIngameWnd.h"
#include "Stockpile/Folders.h"
#include "Tests/Game/Common/Catalogues/Data/SourceNames.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace Tests {
namespace {

// The reaction names of the event attributes of a layout file below Data/.
std::set<std::string> NamedReactions(const std::string& file) {
    std::ifstream in(Folders::DataFolder() / file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string layout = text.str();
    const std::regex event(R"(\b(on[A-Z][A-Za-z]*|enableIf|showIf)=\"([^\"]*)\")");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), event); it != std::sregex_iterator();
         ++it) {
        std::stringstream list((*it)[2].str());
        for (std::string name; std::getline(list, name, ';');)
            if (!name.empty())
                names.insert(name);
    }
    return names;
}

using MissionLayouts = MissionFixture;

TEST_F(MissionLayouts, EveryReactionThatTheMissionLayoutsNameIsRegistered) {
    // The mission windows and every mission's clue screen.
    std::vector<std::string> files = {"UI/mission_windows.xml"};
    for (const auto& entry : std::filesystem::directory_iterator(Folders::DataFolder() / "UI"))
        if (entry.path().filename().string().starts_with("clue_"))
            files.push_back("UI/" + entry.path().filename().string());
    EXPECT_GE(files.size(), 4u);
    for (const std::string& file : files) {
        const std::set<std::string> names = NamedReactions(file);
        EXPECT_GT(names.size(), 5u) << file;
        for (const std::string& name : names)
            EXPECT_NE(core->GetReactionRegistry()->Find(name), nullptr) << file << ": " << name;
    }
}

// Every layout of the game beside the engine's own samples, whose reactions their tests register: a
// reaction that a layout names is one that the program registers or that some layout defines, for a
// layout of the menu may name a reaction that only the menu's layouts define.
TEST_F(MissionLayouts, EveryReactionThatAGameLayoutNamesIsRegisteredOrDefinedByALayout) {
    const std::filesystem::path data = Folders::DataFolder();
    std::vector<std::string> layouts;
    std::set<std::string> defined;
    const std::regex definition(R"rx(<reaction\s+name="([^"]+)")rx");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string file = std::filesystem::relative(entry.path(), data).generic_string();
        if (entry.path().extension() != ".xml" || file.starts_with("UI/Samples/"))
            continue;
        layouts.push_back(file);
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string layout = text.str();
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), definition);
             it != std::sregex_iterator(); ++it)
            defined.insert((*it)[1]);
    }
    EXPECT_GT(layouts.size(), 10u);
    for (const std::string& file : layouts)
        for (const std::string& name : NamedReactions(file))
            EXPECT_TRUE(defined.count(name) || core->GetReactionRegistry()->Find(name))
                << file << ": " << name;
}

// The reactions that the program's code finds, runs or fires by a name of its own, read from its source.
TEST_F(MissionLayouts, EveryReactionThatTheCodeFiresByNameIsRegisteredOrDefinedByALayout) {
    std::set<std::string> defined;
    const std::regex definition(R"rx(<reaction\s+name="([^"]+)")rx");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folders::DataFolder())) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::string layout = ReadWholeFile(entry.path());
        for (auto it = std::sregex_iterator(layout.begin(), layout.end(), definition);
             it != std::sregex_iterator(); ++it)
            defined.insert((*it)[1]);
    }
    // A registry's look-up or run, and the interface's own firing, each with the name in full.
    const std::regex named(
        R"rx((?:GetReactionRegistry\(\)->|registry\.|registry->)(?:Find|Execute)\(\s*"([^"]+)"\s*[,)]|\bFire\(\s*"([^"]+)"\s*,)rx");
    int found = 0;
    for (const SourceFile& file : SourceFiles("Game/Client")) {
        for (auto it = std::sregex_iterator(file.text.begin(), file.text.end(), named);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            ++found;
            EXPECT_TRUE(defined.count(name) || core->GetReactionRegistry()->Find(name))
                << file.name << ": " << name;
        }
    }
    EXPECT_GT(found, 10);
}

TEST_F(MissionLayouts, LeavingAGameForTheMenuIsAskedAndCountsAsAWin) {
    ASSERT_NE(core->GetReactionRegistry()->Find("ConfirmReturn2MainMenu"), nullptr);
    core->GetReactionRegistry()->Execute("ConfirmReturn2MainMenu", Interface().GetMainWindow()->GetWindow(),
                                         WK_UI::Message(0, -1));
    WK_UI::IWindow& box = Control("MessageBox");
    EXPECT_EQ(box.FindChild("MessageBoxText")->GetText(), "Are You Sure?");
    ASSERT_TRUE(Click(*box.FindChild("MessageBoxOK")));
    const kaMissionsFlowManager& flow = *application->GetMissionsFlow();
    EXPECT_EQ(flow.GetCurrentMission(), kFirstMission);
    EXPECT_TRUE(flow.IsWon());
    EXPECT_EQ(flow.GetTarget(), kaMissionsFlowManager::kMenuTarget);
}

} // namespace
} // namespace Tests
