// The life stories of the units in the real program against its real server: a unit that the map
// places and one that a barracks trains each show a story of the shipped histories, in the info panel's
// story window too.
#include "CommandBarGame.h"

#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Hud/UnitStoryWnd.h"
#include "Game/Client/Units/kaRenderableUnit.h"
#include "Game/Common/Catalogues/kaHistoriesManager.h"
#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Stockpile/Folders.h"
#include "Tests/Support/PrivateNetwork.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Tests {
namespace {

const bool privateNetwork = UsePrivateNetwork();

class UnitStoryRoad : public CommandBarGame {
protected:
    void SetUp() override {
        CommandBarGame::SetUp();
        std::ifstream file(Folders::DataFolder() / "game" / "histories.xml", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        ASSERT_TRUE(shipped.LoadFromText(text.str(), "histories.xml"));
    }

    // The unit's record is the shipped story that the server picked, told whole for its own side with
    // the status line of that side after it.
    void ExpectShippedStory(const kaRenderableUnit& unit) {
        SCOPED_TRACE(unit.GetTemplate()->name);
        ASSERT_GE(unit.GetHistoryIndex(), 0) << "the server picked a story";
        const UnitHistoryRecord& expected =
            shipped.GetHistory(unit.GetSide(), static_cast<uint32_t>(unit.GetHistoryIndex()),
                               IsWidowOrWoman(unit), unit.IsHeroStory());
        ASSERT_NE(expected.name, "-");
        EXPECT_EQ(unit.storyRecord.name, expected.name);
        EXPECT_EQ(unit.storyRecord.age, expected.age);
        EXPECT_EQ(unit.storyRecord.ms, expected.ms);
        EXPECT_EQ(unit.storyRecord.story,
                  expected.story + "\n" +
                      shipped.GetStatusIndex(unit.GetSide(), kaHistoriesManager::kNoSide));
    }

    // Opens the story window with the info panel's button and reads it.
    void ExpectStoryWindowOf(const kaRenderableUnit& unit) {
        ASSERT_TRUE(Select(unit));
        Click(Control("StoryButton"));
        WK_UI::UnitStoryWnd& window = WK_UI::UnitStoryWnd::Instance();
        ASSERT_TRUE(window.IsShown());
        ASSERT_NE(window.GetWindow(), nullptr);
        EXPECT_EQ(window.GetWindow()->GetChild(WK_UI::UnitStoryWnd::kRecordPlaces[0])->GetText(),
                  unit.storyRecord.name);
        const WK_UI::IWindow* story = window.GetWindow()->FindChild("Story");
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->GetText(), unit.storyRecord.story);
        SaveScreenshot("unit_story_" + unit.GetTemplate()->name);
        const WK_UI::IWindow* close = window.GetWindow()->FindChild("CloseButton");
        ASSERT_NE(close, nullptr);
        Click(*close);
        EXPECT_FALSE(window.IsShown());
    }

    kaHistoriesManager shipped;
};

TEST_F(UnitStoryRoad, APlacedUnitAndATrainedOneTellShippedStories) {
    kaRenderableUnit& builder = *FindOwn("Builder");
    kaRenderableUnit& medic = *FindOwn("Medic");
    ExpectShippedStory(builder);
    ExpectShippedStory(medic);
    EXPECT_NE(builder.storyRecord.name, medic.storyRecord.name)
        << "no story is given twice while the list lasts";
    ExpectStoryWindowOf(medic);

    // A barracks of the builder's trains a soldier.
    const uint32_t townBuilding = FindAny("NeutralStation")->GetId();
    ASSERT_TRUE(Select(builder));
    Click(Control("AbilitySlot0"));
    ClickUnit(*Unit(townBuilding));
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Station") != nullptr; }, 20000)) << Roster();
    ASSERT_TRUE(Select(*FindOwn("Station")));
    Click(Control("AbilitySlot0"));
    ASSERT_TRUE(FramesUntil([&] { return FindOwn("Barracks") != nullptr; }, 40000)) << Roster();
    ASSERT_TRUE(Select(*FindOwn("Barracks")));
    std::vector<uint32_t> before;
    for (const auto& [id, unit] : Session().GetUnits())
        before.push_back(id);
    Click(Control("ProductionSlot0"));
    const kaRenderableUnit* trained = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (const auto& [id, unit] : Session().GetUnits())
                if (std::find(before.begin(), before.end(), id) == before.end() &&
                    unit->GetOwner() == Session().GetLocalSlot() && !unit->IsStatic())
                    trained = unit.get();
            return trained != nullptr;
        },
        40000))
        << Roster();
    ExpectShippedStory(*trained);
    ExpectStoryWindowOf(*trained);
}

} // namespace
} // namespace Tests
