/*
 * Holds the mission list and decides what follows a finished game. Loading fills the list, the
 * last mission of each type and the entry points. SetCurrentMission then records the finished game
 * and opens a choice, which ChooseAction or ChooseMenu closes by setting Target. The result text,
 * CanSkip and HasNext read the mission and outcome recorded there, so they need that call first.
 * The same list also feeds the map selection and the quiz.
 */
#include "kaMissionsFlowManager.h"

#include "Game/Client/Catalogues/kaMapDescriptions.h"
#include "Game/Client/Catalogues/kaMessagesManager.h"
#include "Game/Common/Catalogues/kaDataFile.h"

#include <boost/lexical_cast.hpp>

#include <numeric>
#include <utility>

namespace {

// The fallback stands in for an absent attribute only; one that is present but empty stays empty.
std::string Attribute(const Xml::Element& element, const char* attribute, std::string fallback = {}) {
    const char* raw = element.Raw(attribute);
    return raw ? raw : fallback;
}

// A whole integer, as lexical_cast reads one; `fallback` for anything else.
int32_t WholeNumber(const Xml::Element& element, const char* attribute, int32_t fallback) {
    int32_t value = 0;
    const char* raw = element.Raw(attribute);
    // The whole text must convert: "12" gives 12, while "12px" or " 12" gives the fallback.
    return raw && boost::conversion::try_lexical_convert(std::string(raw), value) ? value : fallback;
}

// The match is case-sensitive, so "Tutorial" counts as MissionOther.
int32_t MissionTypeOf(const std::string& word) {
    if (word == "tutorial")
        return MissionTutorial;
    if (word == "storyline")
        return MissionStoryline;
    return MissionOther;
}

} // namespace

// On false, both outputs keep the values they had.
bool kaQuizQuestion::GetAnswer(int index, std::string& answerText, bool& answerCorrect) const {
    if (index < 0 || static_cast<size_t>(index) >= answers.size())
        return false;
    answerText = answers[index].text;
    answerCorrect = answers[index].correct;
    return true;
}

kaMissionsFlowManager::kaMissionsFlowManager(wkICore& core, MessagesSource messages)
    : core(core), messages(std::move(messages)) {
    // The result is not passed on: after a failed load the object exists with no missions, and
    // FindMission returns null for any id. The message source has to be ready by now, because
    // ReadMission asks it during this call.
    Load();
}

bool kaMissionsFlowManager::Load() {
    const auto text = kaDataFile::Read(&core, kFileName);
    return text && LoadText(*text);
}

bool kaMissionsFlowManager::LoadText(std::string_view text) {
    const auto document = kaDataFile::Parse(text, kFileName);
    if (!document)
        return false;
    // Cleared only once the text has parsed, so a failed reload keeps the old missions.
    Missions.clear();
    for (const Xml::Element option : document->Root().Children("game_over_option"))
        if (option.Has("id"))
            ReadMission(option);
    return true;
}

void kaMissionsFlowManager::ReadMission(const Xml::Element& element) {
    kaMissionInfo info;
    info.id = Attribute(element, "id");
    info.next = Attribute(element, "next");
    info.skip = Attribute(element, "skip");
    info.win_text = Attribute(element, "win_text");
    info.lose_text = Attribute(element, "lose_text");
    // The substitutions are worked into the stored texts once, here. Without a catalogue the texts
    // stay as the file has them, and one that is loaded later does not change them.
    if (const kaMessagesManager* catalogue = messages ? messages() : nullptr) {
        catalogue->ApplySubstitutions(info.win_text);
        catalogue->ApplySubstitutions(info.lose_text);
    }
    info.cluescreen = Attribute(element, "cluescreen");
    info.cluesound = Attribute(element, "cluesound");
    info.type = MissionTypeOf(Attribute(element, "type"));
    // A mission without a name attribute is shown by its id.
    info.name = Attribute(element, "name", info.id);
    info.description = Attribute(element, "description");
    info.map_icon = WholeNumber(element, "map_icon", 0);
    info.map_image_file = Attribute(element, "map_image_file");
    // Later elements overwrite earlier ones, so the last of each type in file order remains. A
    // repeated id counts here as well, although its own fields are dropped below.
    if (info.type == MissionTutorial)
        LastTutorialMission = info.id;
    else if (info.type == MissionStoryline)
        LastStorylineMission = info.id;
    // The entry point does not depend on the type, and the last element that claims one gets it.
    const std::string entryPoint = Attribute(element, "entry_point");
    if (entryPoint == "tutorial")
        TutorialEntry = info.id;
    else if (entryPoint == "storyline")
        StorylineEntry = info.id;
    // A repeated id keeps its first entry, which also collects the later entries' questions.
    kaMissionInfo& kept = Missions.try_emplace(info.id, std::move(info)).first->second;
    for (const Xml::Element how : element.Children("how"))
        kept.questions.push_back(ReadQuestion(how));
}

kaQuizQuestion kaMissionsFlowManager::ReadQuestion(const Xml::Element& element) {
    kaQuizQuestion question{Attribute(element, "question"), {}};
    // Any whole number but 0 marks an answer as correct; a missing or unreadable value marks it as
    // wrong.
    for (const Xml::Element answer : element.Children("answer"))
        question.answers.push_back({Attribute(answer, "text"), WholeNumber(answer, "correct", 0) != 0});
    return question;
}

// The pointer leads into the mission list, so it must not be kept across a LoadText that succeeds,
// which clears the list.
const kaMissionInfo* kaMissionsFlowManager::FindMission(const std::string& id) const {
    const auto found = Missions.find(id);
    return found == Missions.end() ? nullptr : &found->second;
}

void kaMissionsFlowManager::SetCurrentMission(const std::string& id, bool won) {
    CurrentMission = id;
    Won = won;
    ChoicePending = true;
    const kaMissionInfo* mission = FindMission(id);
    // The id may belong to no mission, such as a multiplayer map's file; the clues are then
    // emptied so that those of an earlier mission do not linger.
    ClueScreen = mission ? mission->cluescreen : std::string();
    ClueSound = mission ? mission->cluesound : std::string();
}

// Closes the choice for any action, even an unknown one, which is recorded but leaves Target as it
// was.
void kaMissionsFlowManager::ChooseAction(int32_t action) {
    Action = action;
    ChoicePending = false;
    const kaMissionInfo* mission = FindMission(CurrentMission);
    switch (action) {
    case ActionMenu:
        Target = kMenuTarget;
        break;
    case ActionReplay:
        Target = CurrentMission;
        break;
    case ActionNext:
        // A mission with no successor leads to the menu, while an id that is not in the list leads
        // back to itself.
        Target = !mission ? CurrentMission : mission->next.empty() ? kMenuTarget : mission->next;
        break;
    case ActionSkip:
        Target = mission ? mission->skip : CurrentMission;
        break;
    default:
        break;
    }
}

// Leaves the same state as ChooseAction with ActionMenu, but without looking up the mission.
void kaMissionsFlowManager::ChooseMenu() {
    Action = ActionMenu;
    ChoicePending = false;
    Target = kMenuTarget;
}

std::string kaMissionsFlowManager::GetResultText() const {
    if (const kaMissionInfo* mission = FindMission(CurrentMission))
        return Won ? mission->win_text : mission->lose_text;
    // An id outside the mission list is compared with the files of the multiplayer maps. Their
    // descriptions are read from disk again on each such call, so this is no call to make every
    // frame.
    std::vector<kaMapInfo> maps;
    BuildMapList(MapKindMultiplayer, maps);
    for (const kaMapInfo& map : maps)
        if (map.file == CurrentMission)
            return Won ? map.win_text : map.lose_text;
    return {};
}

// After a lost game both this and HasNext answer no, whatever the mission names.
bool kaMissionsFlowManager::CanSkip() const {
    const kaMissionInfo* mission = FindMission(CurrentMission);
    return Won && mission && !mission->skip.empty();
}

bool kaMissionsFlowManager::HasNext() const {
    const kaMissionInfo* mission = FindMission(CurrentMission);
    return Won && mission && !mission->next.empty();
}

bool kaMissionsFlowManager::IsTutorial(const std::string& id) const {
    const kaMissionInfo* mission = FindMission(id);
    return mission && mission->type == MissionTutorial;
}

bool kaMissionsFlowManager::IsStoryline(const std::string& id) const {
    const kaMissionInfo* mission = FindMission(id);
    return mission && mission->type == MissionStoryline;
}

void kaMissionsFlowManager::BuildMapList(int32_t kind, std::vector<kaMapInfo>& out) const {
    if (kind == MapKindSinglePlayer || kind == MapKindMultiplayer) {
        kaMapDescriptions::Append(core, kind, out);
        return;
    }
    if (kind != MapKindTutorial && kind != MapKindStoryline)
        return;
    // Comparing a mission type with a map kind works only while the tutorial and storyline values
    // of both enumerations are equal. The id takes the place of the map file, and the single start
    // has id 1, either side and no zone.
    for (const auto& [id, mission] : Missions)
        if (mission.type == kind)
            out.push_back({id,
                           mission.name,
                           mission.description,
                           mission.type,
                           mission.map_icon,
                           mission.map_image_file,
                           "",
                           "",
                           {{1, 3, ""}}});
}

// Appends up to kQuizQuestions questions drawn from all missions together; `out` is not cleared.
void kaMissionsFlowManager::PickQuizQuestions(std::vector<clQuizEntry>& out,
                                              const RandomSource& random) const {
    std::vector<const kaQuizQuestion*> all;
    for (const auto& [id, mission] : Missions)
        for (const kaQuizQuestion& question : mission.questions)
            all.push_back(&question);
    const size_t count = all.size();
    if (count == 0)
        return;
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Shuffles by random swaps, two rounds per question: 10 questions take 20 rounds and 40 random
    // numbers. Swapping only rearranges the indices, so 0, 1, 2 may become 2, 1, 0, but none is
    // lost or doubled, and no stored question is picked twice.
    for (size_t round = 0; round < 2 * count; ++round) {
        const size_t i = static_cast<size_t>(random()) % count;
        const size_t j = static_cast<size_t>(random()) % count;
        std::swap(order[i], order[j]);
    }
    for (size_t k = 0; k < count && k < kQuizQuestions; ++k)
        out.push_back({*all[order[k]], 0, -1});
}
