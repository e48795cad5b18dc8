// The House of Wisdom: an in-game quiz over the questions that the missions flow picked for this map.
// One question at a time ("Question 2 of 5") with its answers; the player selects one and checks it,
// right and wrong answers are marked with coloured backgrounds, and a right answer leads to the bonus
// page. The page only switches: no bonus is granted.
//
// Its layout holds "QuestionTitle", "AnswerTitle", "QuestionText", "Separator", the lists "AnswersList"
// and "BonusesList", and the buttons "NextQuestion", "CheckItOut", "Close" and "Select". Each row of the
// answers list holds "AnswerText", "AnswerSelector", "SCBG" (selected and right), "SWBG" (selected and
// wrong), "CBG" (right), "WBG" (wrong) and "AnswerHitTester", whose id names the row when it is
// clicked. Reactions: "HouseOfWisdom.Register", ".Hide", ".NextQuestion", ".CheckItOut", ".GetBonus",
// ".SelectBonus" and ".SelectAnswer".
//
// GameUI owns the one instance; main thread only.
#pragma once

#include "Engine/Api/UI/IRadioGroup.h"
#include "Engine/Api/UI/IWindow.h"

#include <cstdint>
#include <vector>

struct clQuizEntry;

namespace WK_UI {

class HouseOfWisdomWnd {
public:
    // Registers the window's reactions. Needs g_core.
    HouseOfWisdomWnd();
    HouseOfWisdomWnd(const HouseOfWisdomWnd&) = delete;
    HouseOfWisdomWnd& operator=(const HouseOfWisdomWnd&) = delete;

    int Register(IWindow& source, Message& message);
    int Hide();
    int NextQuestion();
    // 1 when the answer was judged, 0 when there was nothing to judge.
    int CheckItOut();
    int GetBonus();
    int SelectBonus(IWindow& source, Message& message);
    // 1 when the selection was stored.
    int SelectAnswer(IWindow& source, Message& message);
    void ShowQuestion();
    void ShowBonusSelection();

    IWindow* GetWindow() const { return window; }
    int32_t GetQuestionIndex() const { return questionIndex; }

private:
    // The session's questions; empty without a session.
    std::vector<clQuizEntry>* Questions() const;
    clQuizEntry* CurrentQuestion() const;
    void FillAnswer(const clQuizEntry& entry, int32_t k);

    IWindow* window = nullptr;
    int32_t questionIndex = 0;
    IWindow* questionTitle = nullptr;
    IWindow* answerTitle = nullptr;
    IWindow* questionText = nullptr;
    IWindow* separator = nullptr;
    IRadioGroup* answersList = nullptr;
    IRadioGroup* bonusesList = nullptr;
    IWindow* nextQuestionButton = nullptr;
    IWindow* checkButton = nullptr;
    IWindow* closeButton = nullptr;
    IWindow* selectButton = nullptr;
};

} // namespace WK_UI
