// A unit's life story, told for the side it serves now: its own story ends with its status, and the part
// of a story that no longer holds gives way to the status line of the change of sides.
#include "UnitShowFixture.h"

#include "Game/Common/Catalogues/kaHistoriesManager.h"

namespace Tests {
namespace {

// A story's index is its place within its sex and side: for good men Gus is 0, Plain 1 and Late 2,
// and 9 is nobody. Each side has its own heading before the part that may be cut, and Late carries
// the general status heading instead. The status texts name their own position, so an expected
// "S8" shows which line was picked.
constexpr const char* kHistories = R"(<root>
  <sex type="M">
    <side name="neutral"><hist name="Nemo" story="Grew up here. Current Story: Sells bread."/></side>
    <side name="good">
      <hist name="Gus" story="Born by the sea. Faith Story: Guards the gate."/>
      <hist name="Plain" story="No headings at all."/>
      <hist name="Late" story="Was good once. Current Status: Keeps the gate."/>
    </side>
    <side name="evil"><hist name="Ed" story="Born in the alley. Allegiance Story: Runs for the Court."/></side>
  </sex>
  <sex type="F"><side name="good"><hist name="Gwen" story="Sews. Faith Story: Nurses."/></side></sex>
  <status str="S0"/><status str="S1"/><status str="S2"/><status str="S3"/><status str="S4"/>
  <status str="S5"/><status str="S6"/><status str="S7"/><status str="S8"/>
</root>)";

class UnitStory : public UnitShow {
protected:
    // The test's histories are loaded after the base has started the level and replace those in
    // the shared instance.
    void SetUp() override {
        UnitShow::SetUp();
        ASSERT_TRUE(kaHistories::Instance().LoadFromText(kHistories, "Game\\histories.xml"));
    }
    // The instance outlives the fixture, so the test's text is replaced before the next test, and
    // while the engine is still up.
    void TearDown() override {
        kaHistories::Instance().Load();
        UnitShow::TearDown();
    }
};

TEST_F(UnitStory, TheStoryIsToldForTheSideTheUnitServesNow) {
    // Passed as the story side, this means that the unit never changed sides and its story is told
    // whole.
    constexpr uint8_t kOwn = kaRenderableUnit::kNoStorySide;
    struct Case {
        const char* what;
        const char* unitTemplate;
        uint8_t side;
        uint32_t index;
        uint8_t storySide, resolvedSide;
        const char* story;
    } const cases[] = {
        {"its own story and status", "Soldier", 1, 0, kOwn, 1,
         "Born by the sea. Faith Story: Guards the gate.\nS1"},
        {"a neutral's own story", "Soldier", 0, 0, kOwn, 0, "Grew up here. Current Story: Sells bread.\nS0"},
        {"a woman's own story", "NurseWoman", 1, 0, kOwn, 1, "Sews. Faith Story: Nurses.\nS1"},
        {"turned from good to evil", "Soldier", 2, 0, 1, 1, "Born by the sea. S8"},
        {"won over from the city", "Soldier", 1, 0, 0, 0, "Grew up here. S5"},
        {"a former good unit back on its side", "Soldier", 1, 0, 1, 1, "Born by the sea. -"},
        {"a story side beyond the sides", "Soldier", 1, 0, 5, 1, "Born by the sea. -"},
        {"no heading of its side: the status heading", "Soldier", 2, 2, 1, 1, "Was good once. S8"},
        {"no heading at all: as it stands", "Soldier", 2, 1, 1, 1, "No headings at all."},
        {"no story of that number", "Soldier", 2, 9, 1, 1, "-"},
    };
    // For "turned from good to evil", the side is now 2 and the story that of side 1, index 0.
    // Gus's text is cut at "Faith Story:", which leaves "Born by the sea. ", and S8 is added. Back
    // on side 1, the same cut is followed by "-". Plain has no heading to cut at and gets no
    // status line either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kaRenderableUnit& unit = Place(c.unitTemplate, kGood, {20, 20});
        // Every unit is placed for the good player; only this call gives it the side of the case,
        // and it has to come before the story is told.
        unit.SetSide(c.side);
        unit.GetStoryText(static_cast<int32_t>(c.index), c.storySide, c.resolvedSide, false);
        EXPECT_EQ(unit.storyRecord.story, c.story);
        EXPECT_EQ(unit.storySide, c.resolvedSide);
        EXPECT_EQ(unit.GetHistoryIndex(), static_cast<int32_t>(c.index));
        // The next case uses the same cell, so this unit has to be gone first.
        Session().RemoveUnit(unit.GetId(), clClientHandler::RemoveAtOnce, false);
    }
}

TEST_F(UnitStory, ANewUnitTellsItsOwnStoryAndAConvertedOneTheStoryOfTheSideItLeft) {
    clUnitCreateInfo info;
    info.owner = kGood;
    info.unitId = 50;
    info.templateId = 1; // Soldier
    info.cell = {20, 20};
    info.health = 100;
    ASSERT_TRUE(Session().CreateUnit(info));
    // Creating the unit already fills in its story; nothing here asks for it. With formerSide and
    // storySide left at their defaults, the story is its own.
    EXPECT_EQ(Session().FindUnit(50)->storyRecord.story,
              "Born by the sea. Faith Story: Guards the gate.\nS1");

    // Id 50 is used again below, so the first holder has to go, and the second unit is looked up
    // afresh.
    Session().RemoveUnit(50, clClientHandler::RemoveAtOnce, false);
    info.owner = kEvil;
    // Owned by evil but formerly good: Gus's story is cut at its heading and S8 follows, as in the
    // table of the test above.
    info.formerSide = 1;
    info.storySide = 1;
    ASSERT_TRUE(Session().CreateUnit(info));
    EXPECT_EQ(Session().FindUnit(50)->storyRecord.story, "Born by the sea. S8");
}

TEST_F(UnitStory, WidowsAndTemplatesNamedForWomenTakeTheWomensStories) {
    // "Widow" counts without having "Woman" in its name, and "Orphan" shows that other civilians
    // do not.
    const std::pair<const char*, bool> cases[] = {{"Widow", true},
                                                  {"NurseWoman", true},
                                                  {"PreacherWoman", true},
                                                  {"Soldier", false},
                                                  {"Orphan", false}};
    for (const auto& [name, female] : cases) {
        kaRenderableUnit& unit = Place(name, kGood, {20, 20});
        EXPECT_EQ(IsWidowOrWoman(unit), female) << name;
        Session().RemoveUnit(unit.GetId(), clClientHandler::RemoveAtOnce, false);
    }
}

} // namespace
} // namespace Tests
