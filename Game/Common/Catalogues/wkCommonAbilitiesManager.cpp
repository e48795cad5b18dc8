#include "Game/Common/Catalogues/wkCommonAbilitiesManager.h"

#include "Game/Common/Catalogues/kaDataFile.h"
#include "Stockpile/Log.h"
#include "Stockpile/Xml.h"

namespace {

struct AbilityTypeName {
    const char* word;
    uint32_t id;
};

constexpr AbilityTypeName kAbilityTypeNames[] = {
    {"Recruit", 2},        {"Sight", 3},           {"Sing", 4},          {"Heal", 5},
    {"Bless", 6},          {"Scope", 7},           {"Camouflage", 8},    {"CrowdWorship", 9},
    {"Emergency", 10},     {"Perform", 11},        {"Draft", 12},        {"Sabotage", 13},
    {"Pickpocket", 14},    {"Heist", 15},          {"Fireball", 16},     {"BurningTouch", 17},
    {"GodlyStrike", 18},   {"Detox", 19},          {"LordsThunder", 20}, {"Poison", 21},
    {"DivineHeal", 22},    {"WarCry", 23},         {"HellPit", 24},      {"Riot", 25},
    {"SuperPrayer", 26},   {"Possesion", 27},      {"Affliction", 28},   {"Swarm", 29},
    {"SilentAttack", 30},  {"Coercion", 31},       {"Intervention", 32}, {"Rumble", 33},
    {"Sanctuary", 34},     {"CryOfDespair", 35},   {"FarSight", 36},     {"CureDisease", 37},
    {"PraySwear", 38},     {"AngelMessenger", 39}, {"AngelWater", 40},   {"AngelWorship", 41},
    {"AngelGuardian", 42}, {"AngelHarvest", 43},   {"MountTurret", 44},  {"FarScope", 45},
    {"ExpBullets", 46},    {"Build", 47},          {"Dummy", 1},
};

} // namespace

bool wkCommonAbilitiesManager::Load(const std::string& fileName) {
    if (loaded)
        return true;
    const auto text = kaDataFile::Read(core, fileName);
    return text ? LoadFromText(*text, fileName) : Fail(fileName);
}

bool wkCommonAbilitiesManager::LoadFromText(const std::string& text, const std::string& fileName) {
    if (loaded)
        return true;
    const Xml::Document document = Xml::Document::Parse(text, fileName);
    if (!document)
        return Fail(fileName);
    if (!ReadAbilities(document, fileName))
        return false;
    loaded = true;
    return true;
}

bool wkCommonAbilitiesManager::Fail(const std::string& fileName) {
    SC_LOG(app, Error) << "wkCommonAbilitiesManager: "
                       << "Failed to open or load client abilities XML data from: '" << fileName << "'.";
    return false;
}

bool wkCommonAbilitiesManager::FindAbilityType(const std::string& word, uint32_t& id) {
    for (const AbilityTypeName& entry : kAbilityTypeNames) {
        if (word == entry.word) {
            id = entry.id;
            return true;
        }
    }
    return false;
}
