// The words that conditions and operators share: sides, comparisons, players, unit types and unit stats,
// and the script variables.
#include "Game/Server/Script/svrScriptManager.h"

#include "Game/Common/Catalogues/kaUnitTemplate.h"
#include "Game/Common/Units/kaBaseUnit.h"
#include "Game/Server/Core/svrServer.h"
#include "Game/Server/Players/svrPlayer.h"
#include "Game/Server/Script/svrScriptLog.h"
#include "Game/Server/Script/svrScriptParam.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <span>
#include <string_view>

namespace {

constexpr std::string_view kSource = "Game\\Server\\ScriptManager";
constexpr ScriptLog::Where kUnknownSide{kSource, 168, "svrScriptManager::StrToSide"};
constexpr ScriptLog::Where kUnknownCompare{kSource, 199, "svrScriptManager::StrToComp"};
constexpr ScriptLog::Where kSetOutside{kSource, 1517, "svrScriptManager::VariableSet"};
constexpr ScriptLog::Where kGetOutside{kSource, 1528, "svrScriptManager::VariableGet"};

struct Word {
    std::string_view text;
    int32_t value;
};

// The side text is lowered before the search, so an entry here with a capital letter could never
// match. The same holds for the compare words.
constexpr Word kSideWords[] = {
    {"anyside", ScriptSideAny}, {"ai", ScriptSideNeutral}, {"neutral", ScriptSideNeutral},
    {"0", ScriptSideNeutral},   {"", ScriptSideNeutral},   {"good", ScriptSideGood},
    {"1", ScriptSideGood},      {"bad", ScriptSideEvil},   {"evil", ScriptSideEvil},
    {"2", ScriptSideEvil},
};

constexpr Word kCompareWords[] = {
    {"less", ScriptCompareLess},
    {"<", ScriptCompareLess},
    {"lesseq", ScriptCompareLessEqual},
    {"<=", ScriptCompareLessEqual},
    {"equal", ScriptCompareEqual},
    {"==", ScriptCompareEqual},
    {"greater", ScriptCompareGreater},
    {">", ScriptCompareGreater},
    {"greatereq", ScriptCompareGreaterEqual},
    {">=", ScriptCompareGreaterEqual},
};

// The match is exact and the first entry wins. When nothing matches, value is left untouched, so
// callers put their default into it before the call.
bool FindWord(std::span<const Word> words, const std::string& text, int32_t& value) {
    for (const Word& word : words)
        if (word.text == text) {
            value = word.value;
            return true;
        }
    return false;
}

// The words of the type test that name a kind of unit rather than a template.
struct TypeWord {
    std::string_view word;
    // Called through a reference, so the unit must have been tested for null beforehand.
    bool (*holds)(const kaBaseUnit& unit);
};

// These words are compared as written, with no change of case: "anyvehicle" is not a kind word.
// The kinds may overlap, since AnyScroll asks the template while the others ask the unit itself.
// The lambdas capture nothing, which lets them be stored as plain function pointers.
constexpr TypeWord kTypeWords[] = {
    {"AnyHumanoid", [](const kaBaseUnit& unit) { return !unit.IsVehicle() && !unit.IsStatic(); }},
    {"AnyVehicle", [](const kaBaseUnit& unit) { return unit.IsVehicle(); }},
    {"AnyBuilding", [](const kaBaseUnit& unit) { return unit.IsStatic(); }},
    {"AnyScroll", [](const kaBaseUnit& unit) { return unit.GetTemplate() && unit.GetTemplate()->isScroll; }},
};

constexpr const char* kMaximum = "#max";
constexpr const char* kCurrent = "#cur";

// A stat of the script: its value from the template ("#max") and from the unit ("#cur"); a null getter
// has no such value.
struct ScriptStat {
    std::string_view name;
    float (*maximum)(const kaUnitTemplate& unitTemplate);
    // Called without a null test, unlike maximum, so each entry of the table must supply it.
    float (*current)(const kaBaseUnit& unit);
};

constexpr ScriptStat kScriptStats[] = {
    {"hp", [](const kaUnitTemplate& t) { return t.hitPoints; },
     [](const kaBaseUnit& u) { return u.GetHealth(); }},
    {"armor", [](const kaUnitTemplate& t) { return t.armor; },
     [](const kaBaseUnit& u) { return u.GetArmor(); }},
    {"spirit", [](const kaUnitTemplate& t) { return t.spirit; },
     [](const kaBaseUnit& u) { return u.GetSpirit(); }},
    {"speed", [](const kaUnitTemplate& t) { return t.runSpeed; },
     [](const kaBaseUnit& u) { return u.GetSpeed(); }},
    {"exp", [](const kaUnitTemplate& t) { return t.experience; },
     [](const kaBaseUnit& u) { return u.GetExperience(); }},
    {"strength", [](const kaUnitTemplate& t) { return t.damage; },
     [](const kaBaseUnit& u) { return u.GetDamage(); }},
    {"attspeed", nullptr, [](const kaBaseUnit& u) { return u.GetAttackTime(); }},
    // The capacity is a count of units.
    {"cap", [](const kaUnitTemplate& t) { return static_cast<float>(static_cast<uint32_t>(t.containerNum)); },
     [](const kaBaseUnit& u) { return static_cast<float>(u.GetInsideCount()); }},
};

} // namespace

// Never fails: an unknown word is logged in its lowered form and the preset ScriptSideAny is
// returned. "Evil", "BAD" and "2" all give ScriptSideEvil.
int32_t svrScriptManager::StrToSide(const std::string& text) const {
    const std::string lower = boost::algorithm::to_lower_copy(text);
    int32_t side = ScriptSideAny;
    if (!FindWord(kSideWords, lower, side))
        ScriptLog::Warning(kUnknownSide, "Unknown side specified, defaulting to AnySide", lower);
    return side;
}

// Works like StrToSide, with equality as the preset answer for an unknown word. Both "LessEq" and
// "<=" give ScriptCompareLessEqual.
int32_t svrScriptManager::StrToComp(const std::string& text) const {
    const std::string lower = boost::algorithm::to_lower_copy(text);
    int32_t compare = ScriptCompareEqual;
    if (!FindWord(kCompareWords, lower, compare))
        ScriptLog::Warning(kUnknownCompare, "Unknown compare function specified, defaulting to ==", lower);
    return compare;
}

// Splits a player word into a number and a flag that tells how the number is to be looked up;
// CheckUnitPlayer takes both. "Z3" sets byZone and leaves "3" to be read, while "3" leaves byZone
// false. Only empty text is refused, with id 0 and byZone false. A number beyond 8 bits wraps, so
// 258 would be kept as 2.
bool svrScriptManager::StrToPlayerId(const std::string& text, uint8_t& id, bool& byZone) const {
    byZone = false;
    id = 0;
    if (text.empty())
        return false;
    std::string number = text;
    if (number[0] == 'Z' || number[0] == 'z') {
        byZone = true;
        number.erase(0, 1);
    }
    // Kept in 8 bits, as the id byte keeps it.
    id = static_cast<uint8_t>(static_cast<uint32_t>(ScriptValues::LeadingInteger(number)));
    return true;
}

bool svrScriptManager::CheckUnitType(const kaBaseUnit* unit, const std::string& type) const {
    // Tested before the null check, so these two words hold even when there is no unit. Every
    // other word needs one.
    if (type == "AnyUnit" || type == "AnyType")
        return true;
    if (!unit)
        return false;
    // A kind word that holds answers at once; anything else goes on to the comparison with the
    // template name, which is also case-sensitive.
    for (const TypeWord& word : kTypeWords)
        if (word.word == type && word.holds(*unit))
            return true;
    // A kind word whose test failed still matches a template of that very name.
    return unit->GetTemplate() && unit->GetTemplate()->name == type;
}

// Tells whether the unit owner is the player meant by id and byZone, the pair that StrToPlayerId
// fills.
bool svrScriptManager::CheckUnitPlayer(uint8_t owner, uint8_t id, bool byZone) const {
    // This comes before the lookup, so the "any" id matches without a server or a player of that
    // id.
    if (id == kAnyPlayer)
        return true;
    const svrPlayer* player = server ? server->GetPlayer(id, byZone) : nullptr;
    // The id of the player found is compared, not the id asked for, because with byZone set the
    // number given need not be the player's own id. A player who is not found matches no owner.
    return player && player->GetId() == owner;
}

// Reads one stat by its name and by "#max" or "#cur". On false, out is not written, so the caller
// must not use it then. An unknown stat, an unknown selector and a missing unit all give false.
bool svrScriptManager::GetUnitStat(const kaBaseUnit* unit, const std::string& stat, const std::string& which,
                                   float& out) const {
    if (!unit)
        return false;
    const bool maximum = which == kMaximum;
    if (!maximum && which != kCurrent)
        return false;
    for (const ScriptStat& entry : kScriptStats) {
        if (entry.name != stat)
            continue;
        if (!maximum) {
            out = entry.current(*unit);
            return true;
        }
        // Only the maximum needs a template; the current value comes from the unit alone.
        // "attspeed" with "#max" ends here, as its maximum getter is null.
        if (!entry.maximum || !unit->GetTemplate())
            return false;
        out = entry.maximum(*unit->GetTemplate());
        return true;
    }
    return false;
}

// Gives the index by which VariableSet and VariableGet reach the variable. A known name returns
// its existing index and keeps its value, so operators that name the same variable share one slot;
// a new name is appended with an empty value. The result is negative if the list could not grow.
int32_t svrScriptManager::VariableRegister(const std::string& name) {
    for (uint32_t i = 0; i < variables.GetCount(); ++i)
        if (variables[i].name == name)
            return static_cast<int32_t>(i);
    return variables.PushBack(svrScriptVariable{name, std::string()});
}

bool svrScriptManager::VariableSet(int32_t index, const std::string& value) {
    // A negative index, such as a failed registration leaves behind, is refused here along with
    // one past the end.
    if (index < 0 || static_cast<uint32_t>(index) >= variables.GetCount()) {
        ScriptLog::Error(kSetOutside);
        return false;
    }
    variables[static_cast<uint32_t>(index)].value = value;
    return true;
}

// Returns a copy, so a later VariableSet does not change what the caller holds. A bad index is
// logged and gives an empty string, the same answer as for a variable that was registered but not
// yet set.
std::string svrScriptManager::VariableGet(int32_t index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= variables.GetCount()) {
        ScriptLog::Error(kGetOutside);
        return std::string();
    }
    return variables[static_cast<uint32_t>(index)].value;
}
