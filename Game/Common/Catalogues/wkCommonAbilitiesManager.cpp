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

bool wkCommonAbilitiesManager::ReadHalves(const Xml::Document& document, const std::string& fileName,
                                          const char* half, const char* logPrefix,
                                          const std::function<bool(const std::string&)>& isLoaded,
                                          const AddPrototype& add) {
    const auto refuse = [&](const std::string& text) {
        SC_LOG(app, Error) << logPrefix << text;
        return false;
    };
    const std::string halfName = half;
    const Xml::Element root = document.Root();
    if (!root)
        return refuse("Failed to get XML root element from: '" + fileName + "'.");
    for (const Xml::Element ability : root.Children("ability")) {
        if (!ability.Has("name"))
            return refuse("Mandatory field 'name' not found in XML element 'ability'.");
        const Xml::Element own = ability.Child(half);
        if (!own)
            return refuse("Mandatory XML element '" + halfName + "' not found in XML element 'ability'.");
        if (!own.Has("type"))
            return refuse("Mandatory field 'type' not found in XML element '" + halfName + "'.");
        const auto name = ability.Attr<std::string>("name");
        const auto typeWord = own.Attr<std::string>("type");
        if (isLoaded(name)) {
            SC_LOG(app, Warning) << logPrefix << "Duplicated ability named '" << name
                                 << "' was found, ignoring.";
            continue;
        }
        uint32_t typeId = 0;
        if (!FindAbilityType(typeWord, typeId)) {
            SC_LOG(app, Warning) << logPrefix << "Ability with unknown type '" << typeWord
                                 << "' was found, ignoring.";
            continue;
        }
        if (!add(name, typeId, ability))
            return refuse("Failed to create ability named '" + name + "'.");
    }
    return true;
}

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
