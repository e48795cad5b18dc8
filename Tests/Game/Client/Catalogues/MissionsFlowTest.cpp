// The missions flow: how missions chain after a game over, what it reads from its file, the quiz
// questions of a game and the lists of playable maps.
#include "Engine/Api/wkICore.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Tests/Support/LoadedCore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Checks the missions flow on a loaded core, mostly by feeding it small XML texts and asking what
// it made of them. Loading replaces the missions held so far, so a test that calls Load sees just
// its own, while a test that does not call it works on the missions the flow has from its
// construction. A game over is played as SetCurrentMission, then the questions about the result,
// then ChooseAction, and GetTarget tells where the choice leads. The flow reaches the messages
// through a callback, which lets a test fill the catalogue after both managers exist.
class MissionsFlow : public testing::Test {
protected:
    // A fatal assertion inside a helper returns from that helper alone, so the wrapper is what
    // stops SetUp before it uses a core that failed to load.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(engine.Load());
        core = engine.Get();
        messages = std::make_unique<kaMessagesManager>(*core);
        flow = std::make_unique<kaMissionsFlowManager>(*core, [this] { return messages.get(); });
    }

    // The managers go in the reverse order of their making: the flow's callback reads `messages`,
    // and both managers were built on the core that Release lets go.
    void TearDown() override {
        flow.reset();
        messages.reset();
        engine.Release();
    }

    // Adds the root element that LoadText insists on. The assertion leaves just this helper, so
    // after a failed load the test body still runs on.
    void Load(const std::string& options) { ASSERT_TRUE(flow->LoadText("<root>" + options + "</root>")); }

    Tests::LoadedCore engine;
    wkICore* core = nullptr;
    std::unique_ptr<kaMessagesManager> messages;
    std::unique_ptr<kaMissionsFlowManager> flow;
};

// There is no Load here: the expectations describe the missions that the flow holds once it is
// constructed.
TEST_F(MissionsFlow, TheShippedTutorialIsTwoLessonsTheFirstLeadingToTheSecond) {
    EXPECT_EQ(flow->GetTutorialEntry(), "lantern_quarter.xml");
    EXPECT_FALSE(flow->IsLastTutorialMission("lantern_quarter.xml"));
    EXPECT_TRUE(flow->IsLastTutorialMission("old_station.xml"));
    EXPECT_FALSE(flow->IsStoryline("old_station.xml"));
    EXPECT_FALSE(flow->IsTutorial("test.xml")) << "the test map is no mission";
    flow->SetCurrentMission("lantern_quarter.xml", true);
    flow->ChooseAction(kaMissionsFlowManager::ActionNext);
    EXPECT_EQ(flow->GetTarget(), "old_station.xml");
    std::vector<kaMapInfo> tutorials;
    flow->BuildMapList(MapKindTutorial, tutorials);
    // The size is asserted, not expected, because the next lines index both entries.
    ASSERT_EQ(tutorials.size(), 2u);
    EXPECT_EQ(tutorials[0].name, "Lantern Quarter") << "the first lesson comes first";
    EXPECT_EQ(tutorials[1].name, "The Old Station");
}

// m1 has a skip target but no next one, and m2 has both. "unknown" stands in neither element.
TEST_F(MissionsFlow, TheChoiceAfterAGameOverGivesTheTarget) {
    Load(R"(<game_over_option id="m1" skip="m2"/>
            <game_over_option id="m2" next="m3" skip="m4"/>)");
    // `canSkip` and `hasNext` are what the flow offers after the result, `target` is where the
    // chosen action leads. The two are independent: m2 when lost offers neither, yet ActionNext
    // still leads to m3.
    struct Case {
        const char* mission;
        bool won;
        int32_t action;
        const char* target;
        bool canSkip;
        bool hasNext;
    };
    // Without a next mission ActionNext ends in the menu, as for m1. A mission that the file does
    // not know is its own target for next, skip and replay alike.
    const Case cases[] = {
        {"m1", true, kaMissionsFlowManager::ActionNext, "menu", true, false},
        {"m1", true, kaMissionsFlowManager::ActionSkip, "m2", true, false},
        {"m2", true, kaMissionsFlowManager::ActionNext, "m3", true, true},
        {"m2", false, kaMissionsFlowManager::ActionNext, "m3", false, false},
        {"m2", false, kaMissionsFlowManager::ActionReplay, "m2", false, false},
        {"m2", true, kaMissionsFlowManager::ActionMenu, "menu", true, true},
        {"unknown", true, kaMissionsFlowManager::ActionNext, "unknown", false, false},
        {"unknown", true, kaMissionsFlowManager::ActionSkip, "unknown", false, false},
        {"unknown", false, kaMissionsFlowManager::ActionReplay, "unknown", false, false},
    };
    for (const Case& c : cases) {
        // The trace leaves out `won`, so the won and the lost row of m2 with ActionNext read the
        // same in a failure.
        SCOPED_TRACE(std::string(c.mission) + " action " + std::to_string(c.action));
        // Naming the mission opens the choice and ChooseAction closes it, so the offers are read
        // between the two calls.
        flow->SetCurrentMission(c.mission, c.won);
        EXPECT_TRUE(flow->IsChoicePending());
        EXPECT_EQ(flow->CanSkip(), c.canSkip);
        EXPECT_EQ(flow->HasNext(), c.hasNext);
        flow->ChooseAction(c.action);
        EXPECT_FALSE(flow->IsChoicePending());
        EXPECT_EQ(flow->GetTarget(), c.target);
    }
}

TEST_F(MissionsFlow, TheFileGivesNamesTypesEntriesAndTextsWithTheMessageSubstitutions) {
    ASSERT_TRUE(messages->LoadText(R"(<root><subst id="%HERO%" text="Ada"/></root>)"));
    // Each element probes a fallback: t1 has no name and an icon that is no number, t2 names a
    // substitution nobody defined, s1 spells its type with a capital, and the last one has no id
    // and is dropped with its question.
    Load(R"(<game_over_option id="t1" type="tutorial" entry_point="tutorial" win_text="Well done, %HERO%."
                              cluescreen="clue1.xml" cluesound="clue1" map_icon="x2"/>
            <game_over_option id="t2" type="tutorial" name="Second" map_icon="7" lose_text="%NOBODY%"/>
            <game_over_option id="s1" type="Storyline" entry_point="storyline"/>
            <game_over_option name="no id"><how question="lost with its element"/></game_over_option>)");
    flow->SetCurrentMission("t1", true);
    EXPECT_EQ(flow->GetResultText(), "Well done, Ada.");
    EXPECT_EQ(flow->GetClueScreen(), "clue1.xml");
    EXPECT_EQ(flow->GetClueSound(), "clue1");
    // t2 is entered as lost because it has a lose_text only. A placeholder without a substitution
    // stays in the text as written.
    flow->SetCurrentMission("t2", false);
    EXPECT_EQ(flow->GetResultText(), "%NOBODY%");
    EXPECT_EQ(flow->GetClueScreen(), "");

    // The entry point comes from its own attribute, so s1 is the storyline entry although its type
    // word is not recognised.
    EXPECT_EQ(flow->GetTutorialEntry(), "t1");
    EXPECT_EQ(flow->GetStorylineEntry(), "s1");
    EXPECT_TRUE(flow->IsLastTutorialMission("t2"));
    EXPECT_FALSE(flow->IsStoryline("s1")) << "the type word is exact";

    std::vector<kaMapInfo> tutorials;
    flow->BuildMapList(MapKindTutorial, tutorials);
    ASSERT_EQ(tutorials.size(), 2u);
    // A mission without a name is listed under its id, and the icon "x2" counts as 0.
    EXPECT_EQ(tutorials[0].name, "t1");
    EXPECT_EQ(tutorials[0].icon, 0);
    EXPECT_EQ(tutorials[1].name, "Second");
    EXPECT_EQ(tutorials[1].icon, 7);
    EXPECT_EQ(tutorials[1].win_text, "") << "a mission's list entry leaves the texts to the flow";
    ASSERT_EQ(tutorials[1].players.size(), 1u);
    EXPECT_EQ(tutorials[1].players[0].side, 3);

    std::vector<kaMapInfo> none;
    // The enumerator is converted because a braced list in a range-for needs one element type.
    for (const int32_t kind : {0, int32_t{MapKindStoryline}, 5})
        flow->BuildMapList(kind, none);
    EXPECT_TRUE(none.empty());
}

// The second element with the same id loses its name but adds its question behind the first,
// giving q1, q2.
TEST_F(MissionsFlow, ARepeatedIdKeepsItsFirstEntryAndCollectsEveryQuestion) {
    Load(R"(<game_over_option id="m" name="first"><how question="q1"/></game_over_option>
            <game_over_option id="m" name="second"><how question="q2"/></game_over_option>)");
    const kaMissionInfo* mission = flow->FindMission("m");
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->name, "first");
    ASSERT_EQ(mission->questions.size(), 2u);
    EXPECT_EQ(mission->questions[1].GetText(), "q2");
}

// The whole attribute has to read as an integer: "-3" is correct, while "0", "yes", "1.0" and an
// absent attribute are not. A wrong answer is still returned as an answer.
TEST_F(MissionsFlow, AnAnswerIsCorrectOnlyForAWholeNumberOtherThanZero) {
    Load(R"(<game_over_option id="m"><how question="q">
              <answer text="one" correct="1"/><answer text="minus three" correct="-3"/>
              <answer text="zero" correct="0"/><answer text="yes" correct="yes"/>
              <answer text="one point oh" correct="1.0"/><answer text="absent"/>
            </how></game_over_option>)");
    const kaQuizQuestion& question = flow->FindMission("m")->questions.at(0);
    const bool expected[] = {true, true, false, false, false, false};
    for (size_t i = 0; i < std::size(expected); ++i) {
        std::string text;
        // Starts as the opposite of the expected value, so a GetAnswer that left it unset would
        // fail the comparison.
        bool correct = !expected[i];
        ASSERT_TRUE(question.GetAnswer(static_cast<int>(i), text, correct));
        EXPECT_EQ(correct, expected[i]) << text;
    }
    std::string text = "kept";
    bool correct = false;
    // Six answers make 0 to 5 the valid indexes. One step outside on either side returns false and
    // leaves the text alone.
    EXPECT_FALSE(question.GetAnswer(-1, text, correct));
    EXPECT_FALSE(question.GetAnswer(6, text, correct));
    EXPECT_EQ(text, "kept");
}

// The first text is well formed under another root element, the second never closes its elements.
// Both must be turned down before the loaded missions are touched.
TEST_F(MissionsFlow, AFileWithoutARootElementOrThatDoesNotParseLeavesTheFlowAsItWas) {
    Load(R"(<game_over_option id="kept"/>)");
    EXPECT_FALSE(flow->LoadText(R"(<options><game_over_option id="other"/></options>)"));
    EXPECT_FALSE(flow->LoadText(R"(<root><game_over_option id="other">)"));
    EXPECT_TRUE(flow->FindMission("kept"));
    EXPECT_FALSE(flow->FindMission("other"));
}

TEST_F(MissionsFlow, AtMostFiveQuestionsArePickedInTheShuffledOrder) {
    Load(
        R"(<game_over_option id="a"><how question="a1"/><how question="a2"/><how question="a3"/></game_over_option>
            <game_over_option id="b"><how question="b1"/><how question="b2"/><how question="b3"/></game_over_option>)");
    // Each round swaps the places of two draws, each taken modulo the six questions.
    int32_t draws = 0;
    // Modulo six the draws are 1, 5, 0, 2, 3 and then repeat. The first round swaps places 1 and
    // 5, the second 0 and 2, the third 3 and 1. After twelve rounds the order is a3, b3, b1, a2,
    // b2, a1, and the first five are taken.
    const int32_t sequence[] = {7, 5, 0, 2, 3};
    const auto random = [&] { return sequence[draws++ % std::size(sequence)]; };
    // One entry is already in the list, so the five picks make six. The loop below starts at 1 to
    // pass over it.
    std::vector<clQuizEntry> picked(1);
    flow->PickQuizQuestions(picked, random);
    EXPECT_EQ(draws, 24) << "two draws per round, twice as many rounds as questions";
    ASSERT_EQ(picked.size(), 6u) << "nothing is removed first";
    std::vector<std::string> texts;
    for (size_t i = 1; i < picked.size(); ++i) {
        texts.push_back(picked[i].question.GetText());
        // A picked question starts in state 0 with -1 as its answer, which is no valid answer
        // index.
        EXPECT_EQ(picked[i].state, 0);
        EXPECT_EQ(picked[i].answer, -1);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a3", "b3", "b1", "a2", "b2"}));
}

// With no questions a draw would be taken modulo zero, so the generator must not be called at all.
TEST_F(MissionsFlow, WithoutQuestionsNothingIsPickedAndNothingDrawn) {
    Load(R"(<game_over_option id="a"/>)");
    bool drawn = false;
    std::vector<clQuizEntry> picked;
    flow->PickQuizQuestions(picked, [&] {
        drawn = true;
        return 0;
    });
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(drawn);
}

// test.xml is in no loaded mission, so its win and lose texts come from the multiplayer maps,
// which Load leaves in place. A map known to neither gives an empty text.
TEST_F(MissionsFlow, AMapThatIsNoMissionTakesItsResultTextFromTheMultiplayerMaps) {
    Load(R"(<game_over_option id="m1"/>)");
    flow->SetCurrentMission("test.xml", true);
    EXPECT_EQ(flow->GetResultText(), "Your side holds the quarter.");
    flow->SetCurrentMission("test.xml", false);
    EXPECT_EQ(flow->GetResultText(), "The other side holds the quarter.");
    flow->SetCurrentMission("nowhere.xml", true);
    EXPECT_EQ(flow->GetResultText(), "");
}

} // namespace
