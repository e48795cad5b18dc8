// The single-player missions and how they chain, from "game/missions_flow.xml": which mission follows a
// won one ("next"), which one the player may jump to ("skip"), the texts shown when a mission ends, the
// clue screen and sound, where the tutorial and the storyline begin, and the House of Wisdom questions.
// It also keeps the game-over state of the mission that just ended and the target that the player's
// choice gives:
//
//     flow.SetCurrentMission("tutorial_1.xml", true);   // the server reported a win
//     flow.GetResultText();                              // the game-over window's text
//     flow.ChooseAction(kaMissionsFlowManager::ActionNext);
//     flow.GetTarget();                                  // "tutorial_2.xml", or "menu"
//
//     <root>
//       <game_over_option id="tutorial_1.xml" next="tutorial_2.xml" type="tutorial"
//                         entry_point="tutorial" win_text="..." name="First steps" map_icon="2">
//         <how question="...">
//           <answer text="..." correct="1"/>
//         </how>
//       </game_over_option>
//     </root>
//
// The lists of playable maps (BuildMapList) come from the same flow and the map description files.
#pragma once

#include "Game/Client/Catalogues/kaMapInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class kaMessagesManager;
class wkICore;

namespace Xml {
class Element;
}

struct kaQuizAnswer {
    std::string text;
    bool correct = false;
};

struct kaQuizQuestion {
    std::string text;
    std::vector<kaQuizAnswer> answers;

    std::string GetText() const { return text; }
    // False for an index outside the answers.
    bool GetAnswer(int index, std::string& answerText, bool& answerCorrect) const;
};

// One question of the session's quiz list, with the House of Wisdom window's progress on it.
struct clQuizEntry {
    kaQuizQuestion question;
    int32_t state = 0;   // 0 when picked
    int32_t answer = -1; // -1 when picked
};

enum kaMissionType : int32_t {
    MissionOther = 0,
    MissionTutorial = 1,
    MissionStoryline = 2,
};

struct kaMissionInfo {
    std::string id;
    std::string next;
    std::string skip;
    std::string win_text;
    std::string lose_text;
    std::string cluescreen;
    std::string cluesound;
    int32_t type = MissionOther;
    std::string name;
    std::string description;
    int32_t map_icon = 0;
    std::string map_image_file;
    std::vector<kaQuizQuestion> questions;
};

class kaMissionsFlowManager {
public:
    static constexpr const char* kFileName = "game/missions_flow.xml";
    // The target that returns to the main menu.
    static constexpr const char* kMenuTarget = "menu";
    // At most this many quiz questions are picked for a game.
    static constexpr size_t kQuizQuestions = 5;

    // The player's choice on the game-over screen.
    enum Action : int32_t { ActionSkip = 0, ActionNext = 1, ActionReplay = 2, ActionMenu = 3 };

    // The program's message catalogue as it is now; null while there is none.
    using MessagesSource = std::function<const kaMessagesManager*()>;
    // The client's generator: 0 to 32767.
    using RandomSource = std::function<int32_t()>;

    // Loads the file at once; a flow that did not load is empty. `core` is not owned and outlives it.
    kaMissionsFlowManager(wkICore& core, MessagesSource messages);
    virtual ~kaMissionsFlowManager() = default;

    // Reads the file again, replacing the missions; false, with the flow unchanged, when the file is
    // missing, does not parse or has no "root" element.
    bool Load();
    // Load, from the text of a flow file.
    bool LoadText(std::string_view text);

    // The game-over state: the server reported the end of `id`.
    void SetCurrentMission(const std::string& id, bool won);
    void ChooseAction(int32_t action);
    // The win or lose text of the mission, else of the multiplayer map of that file; "" for neither.
    std::string GetResultText() const;
    bool CanSkip() const;
    bool HasNext() const;
    bool IsChoicePending() const { return ChoicePending; }
    // Returns to the menu without a game-over choice, as the interface does when the player leaves.
    void ChooseMenu();

    std::string GetTarget() const { return Target; }
    std::string GetClueScreen() const { return ClueScreen; }
    std::string GetClueSound() const { return ClueSound; }
    std::string GetTutorialEntry() const { return TutorialEntry; }
    std::string GetStorylineEntry() const { return StorylineEntry; }
    const std::string& GetCurrentMission() const { return CurrentMission; }
    bool IsWon() const { return Won; }
    int32_t GetAction() const { return Action; }
    bool IsTutorial(const std::string& id) const;
    bool IsStoryline(const std::string& id) const;
    bool IsLastTutorialMission(const std::string& id) const { return id == LastTutorialMission; }
    // Null for a mission the flow does not know.
    const kaMissionInfo* FindMission(const std::string& id) const;

    // Appends the maps of one kind (kaMapKind) to `out`, which is not cleared: missions from the flow in
    // id order, single-player and multiplayer maps from their description files, read afresh.
    void BuildMapList(int32_t kind, std::vector<kaMapInfo>& out) const;

    // Appends up to kQuizQuestions of all the flow's questions, in an order shuffled by `random`;
    // removes nothing from `out`. With no questions, `random` is not called.
    void PickQuizQuestions(std::vector<clQuizEntry>& out, const RandomSource& random) const;

    static kaQuizQuestion ReadQuestion(const Xml::Element& element);

private:
    void ReadMission(const Xml::Element& element);

    wkICore& core;
    MessagesSource messages;
    std::map<std::string, kaMissionInfo> Missions;
    bool ChoicePending = false;
    std::string CurrentMission;
    bool Won = false;
    int32_t Action = ActionSkip;
    std::string Target;
    std::string ClueScreen;
    std::string ClueSound;
    std::string TutorialEntry;
    std::string StorylineEntry;
    std::string LastTutorialMission;
    std::string LastStorylineMission;
};
