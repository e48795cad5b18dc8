/*
 * Switches one window between a question page and a bonus page and records the player's answers.
 * The layout's reactions call the methods here: Register stores the child windows, SelectAnswer
 * and CheckItOut change the current quiz entry, and ShowQuestion redraws the page from it. The
 * entries belong to the session, so selections and results are kept there, while this class keeps
 * only the index of the question. An entry accepts selections until it is checked; after that it
 * is fixed.
 */
#include "Game/Client/UI/Mission/HouseOfWisdomWnd.h"

#include "Engine/Api/UI/HandlerDelegates.h"
#include "Engine/Api/wkICore.h"
#include "Engine/Api/wkIReactionRegistry.h"
#include "Game/Client/App/WinMain.h"
#include "Game/Client/Catalogues/kaMissionsFlowManager.h"
#include "Game/Client/Session/clClientHandler.h"
#include "Game/Client/UI/Mission/MissionContext.h"

#include <boost/format.hpp>

namespace WK_UI {

using namespace Mission;

namespace {

constexpr int32_t kNotAnswered = 0;
constexpr int32_t kAnswered = 1;
// Equals no row index, so no row shows its selector.
constexpr int32_t kNoAnswer = -1;

// Whatever differs from 0 counts as answered, not only kAnswered.
bool IsAnswered(const clQuizEntry& entry) {
    return entry.state != kNotAnswered;
}

} // namespace

// Each reaction name is bound to a method of this object, so the object must live as long as the
// reactions can be fired.
HouseOfWisdomWnd::HouseOfWisdomWnd() {
    using Std = StdHandlerDelegate<HouseOfWisdomWnd>;
    using Plain = NoparamsHandlerDelegate<HouseOfWisdomWnd>;
    wkIReactionRegistry& registry = *g_core->GetReactionRegistry();
    registry.Register(new Std("HouseOfWisdom.Register", this, &HouseOfWisdomWnd::Register));
    registry.Register(new Plain("HouseOfWisdom.Hide", this, &HouseOfWisdomWnd::Hide));
    registry.Register(new Plain("HouseOfWisdom.NextQuestion", this, &HouseOfWisdomWnd::NextQuestion));
    registry.Register(new Plain("HouseOfWisdom.CheckItOut", this, &HouseOfWisdomWnd::CheckItOut));
    registry.Register(new Plain("HouseOfWisdom.GetBonus", this, &HouseOfWisdomWnd::GetBonus));
    registry.Register(new Std("HouseOfWisdom.SelectBonus", this, &HouseOfWisdomWnd::SelectBonus));
    registry.Register(new Std("HouseOfWisdom.SelectAnswer", this, &HouseOfWisdomWnd::SelectAnswer));
}

// Must run before the pages can show anything. A child that is not found stays null and is skipped
// by the methods below.
int HouseOfWisdomWnd::Register(IWindow& source, Message&) {
    window = &source;
    questionTitle = source.FindChild("QuestionTitle");
    answerTitle = source.FindChild("AnswerTitle");
    questionText = source.FindChild("QuestionText");
    separator = source.FindChild("Separator");
    // The cast gives null when the child is missing or is no radio group; FillAnswer and
    // SelectAnswer then do nothing.
    answersList = dynamic_cast<IRadioGroup*>(source.FindChild("AnswersList"));
    bonusesList = dynamic_cast<IRadioGroup*>(source.FindChild("BonusesList"));
    nextQuestionButton = source.FindChild("NextQuestion");
    checkButton = source.FindChild("CheckItOut");
    closeButton = source.FindChild("Close");
    selectButton = source.FindChild("Select");
    return 1;
}

int HouseOfWisdomWnd::Hide() {
    SetVisible(window, false);
    return 1;
}

int HouseOfWisdomWnd::NextQuestion() {
    // May step past the last question; ShowQuestion wraps it. With five questions, index 4 becomes
    // 5, then 0, and the title reads "Question 1 of 5".
    ++questionIndex;
    ShowQuestion();
    return 1;
}

// Returns from the bonus page to the question page at the same index; nothing else changes.
int HouseOfWisdomWnd::GetBonus() {
    ShowQuestion();
    return 1;
}

int HouseOfWisdomWnd::SelectBonus(IWindow&, Message&) {
    ShowBonusSelection();
    return 1;
}

std::vector<clQuizEntry>* HouseOfWisdomWnd::Questions() const {
    clClientHandler* session = Session();
    return session ? &session->GetQuizQuestions() : nullptr;
}

// Null without a session or when the index is outside the list. The pointer leads into the
// session's vector, so it is fetched anew for each reaction and not stored.
clQuizEntry* HouseOfWisdomWnd::CurrentQuestion() const {
    std::vector<clQuizEntry>* questions = Questions();
    if (!questions || questionIndex < 0 || static_cast<size_t>(questionIndex) >= questions->size())
        return nullptr;
    return &(*questions)[static_cast<size_t>(questionIndex)];
}

void HouseOfWisdomWnd::ShowQuestion() {
    std::vector<clQuizEntry>* questions = Questions();
    const int32_t count = questions ? static_cast<int32_t>(questions->size()) : 0;
    // Also covers a list that has become shorter since the last call. After this the index is
    // valid whenever count is above 0.
    if (questionIndex >= count)
        questionIndex = 0;
    SetVisible(separator, false);
    SetVisible(questionTitle, true);
    SetVisible(nextQuestionButton, true);
    SetVisible(checkButton, true);
    SetVisible(selectButton, false);
    SetVisible(closeButton, true);
    // With no questions only the title, used as a message, and the close button remain.
    if (count == 0) {
        SetVisible(answerTitle, false);
        SetVisible(questionText, false);
        SetVisible(answersList, false);
        if (questionTitle)
            questionTitle->SetText("No Questions Available");
        SetVisible(nextQuestionButton, false);
        SetVisible(checkButton, false);
        SetEnabled(checkButton, true);
        return;
    }
    SetVisible(answerTitle, true);
    SetVisible(questionText, true);
    SetVisible(answersList, true);
    const clQuizEntry& entry = (*questions)[static_cast<size_t>(questionIndex)];
    if (questionTitle)
        questionTitle->SetText((boost::format("Question %1% of %2%") % (questionIndex + 1) % count).str());
    if (questionText)
        questionText->SetText(entry.question.GetText());
    const auto answers = static_cast<int32_t>(entry.question.answers.size());
    for (int32_t k = 0; k < answers; ++k)
        FillAnswer(entry, k);
    // FillAnswer never runs for a question without answers, so rows of the previous question could
    // remain; hiding the list keeps them off the screen.
    if (answers == 0)
        SetVisible(answersList, false);
    // A checked answer cannot be checked again, though the page can still be visited.
    SetEnabled(checkButton, !IsAnswered(entry));
}

void HouseOfWisdomWnd::FillAnswer(const clQuizEntry& entry, int32_t k) {
    if (!answersList)
        return;
    answersList->SetRow(k, k, "");
    // Called for each k in rising order, so the last call leaves as many rows as there are
    // answers, even if the previous question had more.
    answersList->SetRowCount(k + 1);
    IWindow* item = answersList->GetRow(k);
    if (!item)
        return;
    const kaQuizAnswer& answer = entry.question.answers[static_cast<size_t>(k)];
    if (IWindow* text = item->FindChild("AnswerText"))
        text->SetText(answer.text);
    SetVisible(item->FindChild("AnswerSelector"), k == entry.answer);
    IWindow* marks[] = {item->FindChild("SCBG"), item->FindChild("SWBG"), item->FindChild("CBG"),
                        item->FindChild("WBG")};
    // Rows may carry marks from another question, so all four are cleared first. They stay hidden
    // until the entry is checked, which keeps the right answer from showing early.
    for (IWindow* mark : marks)
        SetVisible(mark, false);
    if (!IsAnswered(entry))
        return;
    const bool selected = k == entry.answer;
    // If row 2 is selected and wrong and row 0 is right, row 2 shows "SWBG", row 0 "CBG" and the
    // remaining wrong rows "WBG".
    SetVisible(selected ? (answer.correct ? marks[0] : marks[1]) : (answer.correct ? marks[2] : marks[3]),
               true);
}

// Counterpart of ShowQuestion: each sets the visibility of the children they share, so either can
// follow the other.
void HouseOfWisdomWnd::ShowBonusSelection() {
    SetVisible(answerTitle, false);
    SetVisible(questionText, false);
    SetVisible(answersList, false);
    SetVisible(separator, true);
    SetVisible(questionTitle, true);
    if (questionTitle)
        questionTitle->SetText("Bonus Selection:");
    SetVisible(nextQuestionButton, false);
    SetVisible(checkButton, false);
    SetVisible(selectButton, true);
    SetVisible(closeButton, false);
}

int HouseOfWisdomWnd::SelectAnswer(IWindow&, Message& message) {
    clQuizEntry* entry = CurrentQuestion();
    // Returns 0 for an entry that was already checked, so its stored answer cannot change
    // afterwards.
    if (!entry || IsAnswered(*entry) || !answersList)
        return 0;
    // Every row is a copy of one template, so its hit tester's id is the same in each: the clicked
    // window itself names the row, and the id does where the event names no window.
    int32_t selected = kNoAnswer;
    for (int32_t i = 0; i < answersList->GetRowCount(false); ++i) {
        const IWindow* row = answersList->GetRow(i);
        const IWindow* tester = row ? row->FindChild("AnswerHitTester") : nullptr;
        if (!tester)
            continue;
        if (message.GetWindow() ? tester == message.GetWindow() : tester->GetId() == message.param1)
            selected = i;
    }
    // When no row matches, kNoAnswer is stored, which clears an earlier selection. The redraw
    // moves the selector.
    entry->answer = selected;
    ShowQuestion();
    return 1;
}

int HouseOfWisdomWnd::CheckItOut() {
    clQuizEntry* entry = CurrentQuestion();
    if (!entry || IsAnswered(*entry))
        return 0;
    std::string text;
    bool correct = false;
    // When GetAnswer reports failure, the entry stays unanswered and the player can still select.
    if (!entry->question.GetAnswer(entry->answer, text, correct))
        return 0;
    // Must be set before ShowQuestion, which draws the marks and disables the check button only
    // for an answered entry.
    entry->state = kAnswered;
    if (correct)
        ShowBonusSelection();
    else
        ShowQuestion();
    return 1;
}

} // namespace WK_UI
