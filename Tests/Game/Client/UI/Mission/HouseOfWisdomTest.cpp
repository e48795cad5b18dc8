// The House of Wisdom in the in-game layout, over questions of the test's own: the answers are judged,
// marked, and a right one opens the bonus page, which grants nothing.
#include "MissionFixture.h"

#include "Engine/Api/UI/IRadioGroup.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Core/GameUI.h"
#include "Game/Client/UI/Mission/HouseOfWisdomWnd.h"

namespace Tests {
namespace {

using WK_UI::HouseOfWisdomWnd;

// Replaces the session's questions with five of one pattern, wrong, right, wrong, so that in every
// question answer 1 is the right one. The tests then click the window's parts and read back its
// titles, its marks and the session's record of the answer.
class Wisdom : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // A reference to the session's own list, so the loop below changes what the house asks.
        // ShowQuestion has to follow, to bring the change on screen.
        auto& questions = Session().GetQuizQuestions();
        questions.clear();
        for (int i = 1; i <= 5; ++i)
            questions.push_back({{"Question number " + std::to_string(i) + "?",
                                  {{"Wrong", false}, {"Right", true}, {"Also wrong", false}}}});
        House().GetWindow()->SetProperty(WK_UI::kPropertyVisible, 1);
        House().ShowQuestion();
    }
    HouseOfWisdomWnd& House() { return *Interface().GetHouseOfWisdom(); }
    WK_UI::IWindow& Part(const char* name) { return Control(std::string("HouseOfWisdom;") + name); }
    // The cast is to a reference, so a control of another kind throws std::bad_cast instead of
    // giving null.
    WK_UI::IRadioGroup& Answers() { return dynamic_cast<WK_UI::IRadioGroup&>(Part("AnswersList")); }
    WK_UI::IWindow& Answer(int k, const char* child) { return *Answers().GetRow(k)->FindChild(child); }
    bool Pick(int k) { return Click(Answer(k, "AnswerHitTester")); }
    // Joins the names of the marks on show, so an expected single name also proves that no other
    // mark is lit. As the tests have it, SCBG marks a picked right answer, SWBG a picked wrong
    // one, CBG the right one not picked and WBG a wrong one not picked.
    std::string Marks(int k) {
        std::string shown;
        for (const char* mark : {"SCBG", "SWBG", "CBG", "WBG"})
            if (Shown(Answer(k, mark)))
                shown += mark;
        return shown;
    }
};

TEST_F(Wisdom, TheQuestionsGoRoundAndTheLastLeadsBackToTheFirst) {
    EXPECT_EQ(Part("QuestionTitle").GetText(), "Question 1 of 5");
    EXPECT_EQ(Part("QuestionText").GetText(), "Question number 1?");
    EXPECT_EQ(Answer(1, "AnswerText").GetText(), "Right");
    EXPECT_EQ(Answers().GetRowCount(), 3);
    // Five steps from question 1 pass 2, 3, 4 and 5 and come back to 1.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Click(Part("NextQuestion")));
    EXPECT_EQ(Part("QuestionTitle").GetText(), "Question 1 of 5");
}

TEST_F(Wisdom, TheLastPickedAnswerIsJudgedAndAWrongOneShowsTheRightOne) {
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(Pick(0));
    EXPECT_TRUE(Shown(Answer(0, "AnswerSelector")));
    EXPECT_FALSE(Shown(Answer(2, "AnswerSelector")));
    ASSERT_TRUE(Click(Part("CheckItOut")));
    EXPECT_EQ(Marks(0), "SWBG");
    EXPECT_EQ(Marks(1), "CBG");
    EXPECT_EQ(Marks(2), "WBG");
    EXPECT_EQ(Part("CheckItOut").GetProperty(WK_UI::kPropertyEnabled), 0);
    // Called directly, since the disabled button no longer leads here; the method has to refuse by
    // itself.
    EXPECT_EQ(House().CheckItOut(), 0) << "an answered question is not judged again";
    // The click itself still lands, so the proof is in the stored answer, which stays at row 0.
    ASSERT_TRUE(Pick(1));
    EXPECT_EQ(Session().GetQuizQuestions()[0].answer, 0) << "nor answered again";
}

TEST_F(Wisdom, ARightAnswerOpensTheBonusPageWhichOnlyLeadsBack) {
    const float money = Session().FindPlayer(1)->money;
    ASSERT_TRUE(Pick(1));
    ASSERT_TRUE(Click(Part("CheckItOut")));
    EXPECT_EQ(Part("QuestionTitle").GetText(), "Bonus Selection:");
    EXPECT_TRUE(Shown(Part("Separator")));
    EXPECT_FALSE(Shown(Part("AnswersList")));
    EXPECT_TRUE(Shown(Part("Select")));
    EXPECT_FALSE(Shown(Part("Close")));

    ASSERT_TRUE(Click(Part("Select")));
    EXPECT_EQ(Part("QuestionTitle").GetText(), "Question 1 of 5");
    // The question keeps its judged state over the visit to the bonus page.
    EXPECT_EQ(Marks(1), "SCBG");
    EXPECT_EQ(Session().FindPlayer(1)->money, money) << "the house grants nothing";
}

TEST_F(Wisdom, CheckingWithoutAnAnswerDoesNothingAndNoQuestionsSaySo) {
    // With no row picked the call returns 0, the same as for an answered question, and the page
    // stays.
    EXPECT_EQ(House().CheckItOut(), 0);
    EXPECT_EQ(Part("QuestionTitle").GetText(), "Question 1 of 5");
    Session().GetQuizQuestions().clear();
    House().ShowQuestion();
    EXPECT_EQ(Part("QuestionTitle").GetText(), "No Questions Available");
    EXPECT_FALSE(Shown(Part("CheckItOut")));
    EXPECT_FALSE(Shown(Part("NextQuestion")));
    ASSERT_TRUE(Click(Part("Close")));
    EXPECT_FALSE(Shown(*House().GetWindow()));
}

} // namespace
} // namespace Tests
